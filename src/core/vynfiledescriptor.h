#pragma once

#include <unistd.h>

// An open file descriptor, closed when its owner goes away. Moves, never copies.
class VynFileDescriptor
{
public:
    VynFileDescriptor() = default;
    explicit VynFileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~VynFileDescriptor() { reset(); }
    VynFileDescriptor(VynFileDescriptor&& other) noexcept
        : m_fd(other.release())
    {
    }
    VynFileDescriptor& operator=(VynFileDescriptor&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    VynFileDescriptor(const VynFileDescriptor&) = delete;
    VynFileDescriptor& operator=(const VynFileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};
