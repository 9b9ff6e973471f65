#include "vynfloorobject.h"

#include "vynfloorfiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QWebFrame>

#include <unistd.h>

namespace {

constexpr int bytesSize = 1 << 20;

// The ten keys of the benchmark pages' record: strings and numbers.
QVariantMap tenKeyRecord()
{
    return {{QStringLiteral("script"), QStringLiteral("BENCH_RECORD")},
            {QStringLiteral("a"), QStringLiteral("alpha")},
            {QStringLiteral("b"), 2.0},
            {QStringLiteral("c"), QStringLiteral("gamma")},
            {QStringLiteral("d"), 4.5},
            {QStringLiteral("e"), QStringLiteral("epsilon")},
            {QStringLiteral("f"), 6.0},
            {QStringLiteral("g"), QStringLiteral("eta")},
            {QStringLiteral("h"), 8.0},
            {QStringLiteral("i"), QStringLiteral("iota")}};
}

}  // namespace

VynFloorObject::VynFloorObject(QWebFrame* frame)
    : m_frame(frame)
    , m_record(tenKeyRecord())
    , m_bytes(bytesSize, 'x')
{
}

VynFloorObject::~VynFloorObject() = default;

void VynFloorObject::noArgument()
{
}

QString VynFloorObject::version() const
{
    return QStringLiteral("1.2.0");
}

QString VynFloorObject::echo(const QString& text) const
{
    return text;
}

void VynFloorObject::takeRecord(const QVariantMap& record)
{
    m_useSystem = record.value(QStringLiteral("use_system")).toBool();
}

QVariantMap VynFloorObject::record() const
{
    return m_record;
}

QByteArray VynFloorObject::bytes() const
{
    return m_bytes;
}

int VynFloorObject::byteCount(const QVariant& data) const
{
    return data.toByteArray().size();
}

QVariant VynFloorObject::eval(const QString& script)
{
    return m_frame->evaluateJavaScript(script);
}

QString VynFloorObject::md5Hash(const QVariant& data) const
{
    return QString::fromLatin1(
        QCryptographicHash::hash(data.toByteArray(), QCryptographicHash::Md5).toHex());
}

QByteArray VynFloorObject::readFile(const QString& path) const
{
    return VynFloorFiles::readWhole(path);
}

bool VynFloorObject::writeFile(const QString& path, const QVariant& data) const
{
    const QByteArray bytes = data.toByteArray();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    return file.write(bytes) == bytes.size() && ::fdatasync(file.handle()) == 0;
}

QStringList VynFloorObject::listDirectory(const QString& path) const
{
    return VynFloorFiles::sortedNames(path);
}
