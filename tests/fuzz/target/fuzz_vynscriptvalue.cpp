// Fuzzes the readers of script values: the byte conversion of script data and the option records
// for window geometry and the proxy. The input describes a value tree, as the web engine's bridge
// hands it over (maps, lists, numbers, strings, byte arrays), in the format of VariantReader.
#include "vynbytes.h"
#include "vyngeometry.h"
#include "vynproxyfactory.h"

#include <QNetworkProxyQuery>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Keys that the readers look at, so that maps hit them often.
const char* const knownKeys[] = {"length", "0", "1", "2", "x", "y", "w", "width", "h", "height",
                                 "type", "socks", "host", "port", "username", "password",
                                 "use_system"};
constexpr int maximumDepth = 8;
constexpr int maximumCount = 64;

// Reads one value from the front of the input: a tag byte, then what the tag needs. Tags modulo 8:
// null, bool, 32-bit integer, double (its raw bits, so NaN and infinities too), Latin-1 string,
// byte array, list, map. Strings and byte arrays take a length byte, lists and maps a count byte.
// A map key is a known key, a decimal index or a string. Missing input reads as zeros.
class VariantReader
{
public:
    VariantReader(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    QVariant value(int depth = 0)
    {
        switch (byte() % 8) {
        case 0:
            return QVariant();
        case 1:
            return bool(byte() & 1);
        case 2:
            return qint32(raw<quint32>());
        case 3:
            return raw<double>();
        case 4:
            return QString::fromLatin1(bytes());
        case 5:
            return bytes();
        case 6:
            return depth < maximumDepth ? list(depth) : QVariant();
        default:
            return depth < maximumDepth ? map(depth) : QVariant();
        }
    }

private:
    uint8_t byte() { return m_offset < m_size ? m_data[m_offset++] : 0; }

    template <typename T>
    T raw()
    {
        unsigned char buffer[sizeof(T)];
        for (unsigned char& b : buffer)
            b = byte();
        T result;
        std::memcpy(&result, buffer, sizeof result);
        return result;
    }

    QByteArray bytes()
    {
        const size_t length = std::min<size_t>(byte(), m_size - m_offset);
        const QByteArray result(reinterpret_cast<const char*>(m_data + m_offset), int(length));
        m_offset += length;
        return result;
    }

    QString key()
    {
        const uint8_t kind = byte();
        if (kind < 0x80)
            return QString::fromLatin1(knownKeys[kind % std::size(knownKeys)]);
        if (kind < 0xc0)
            return QString::number(raw<quint16>());
        return QString::fromLatin1(bytes());
    }

    QVariantList list(int depth)
    {
        QVariantList result;
        for (int count = byte() % maximumCount; count > 0 && m_offset < m_size; --count)
            result.append(value(depth + 1));
        return result;
    }

    QVariantMap map(int depth)
    {
        QVariantMap result;
        for (int count = byte() % maximumCount; count > 0 && m_offset < m_size; --count) {
            const QString name = key();
            result.insert(name, value(depth + 1));
        }
        return result;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_offset = 0;
};

void checkBytes(const QVariant& value)
{
    const VynBytes::Conversion bytes = VynBytes::fromScriptValue(value);
    if (value.type() == QVariant::Map) {
        if (bytes.bytes.size() > VynBytes::maximumArrayLikeLength)
            abort();
    } else if (value.type() == QVariant::List && bytes.bytes.size() != value.toList().size()) {
        abort();
    }
}

void readRecords(const QVariantMap& record)
{
    VynGeometry::widthFrom(record);
    VynGeometry::heightFrom(record);
    VynGeometry::positionFrom(record);
    VynGeometry::hasSize(record);
    VynGeometry::hasPosition(record);
    const QNetworkProxy proxy = VynProxyFactory::proxyFromConfig(record);
    const QString host = record.value(QStringLiteral("host")).toString();
    VynProxyFactory::isExempt(QNetworkProxyQuery(host, proxy.port()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VariantReader reader(data, size);
    const QVariant value = reader.value();
    checkBytes(value);
    readRecords(value.toMap());
    return 0;
}
