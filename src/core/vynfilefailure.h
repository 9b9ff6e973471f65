#pragma once

#include <optional>
#include <utility>

// Why a file operation failed: one of the reasons the file-system service names to script, and
// the system's error number behind it where there is one.
struct VynFileFailure
{
    enum class Reason {
        NotFound,     // nothing there, or a path that no file can have
        IsDirectory,  // a directory where a file is wanted
        NotRegular,   // a pipe, device or socket where a regular file is wanted
        Permission,   // the system refused access, or the file system is read-only
        TooLarge,     // beyond a documented limit or what the process may write
        Cancelled,    // the user cancelled the dialog, or the operation was cancelled
        Exists,       // something in the way, such as a file where a folder must be made
        NoSpace,      // the disk or the user's quota is full
        Io,           // anything else the system reported
        InvalidData,  // script data that has neither a byte nor a text form
    };

    Reason reason = Reason::Io;
    int systemError = 0;  // errno, or 0 when the failure is one of our own rules

    static VynFileFailure of(Reason reason, int systemError = 0) { return {reason, systemError}; }
    static VynFileFailure fromErrno(int errorNumber);
};

// A value, or the failure that left none.
template <typename T>
class VynFileResult
{
public:
    VynFileResult(T value)
        : m_value(std::move(value))
    {
    }
    VynFileResult(VynFileFailure failure)
        : m_failure(failure)
    {
    }

    bool ok() const { return m_value.has_value(); }
    T& value() { return *m_value; }
    const T& value() const { return *m_value; }
    const VynFileFailure& failure() const { return m_failure; }

private:
    std::optional<T> m_value;
    VynFileFailure m_failure;
};
