/*
 * Presents a native object's meta-object to script and carries out script's calls on it.
 * describe() lists the visible members with their meta-object indexes, overload() turns a name and
 * arguments into such an index, and invoke() converts the arguments, makes the call and returns
 * the result or an error text. One test, scriptVisible(), decides for describing, choosing and
 * checking by index, so these agree on which methods exist; invoke() does not repeat it and relies
 * on having been given such a method. Nothing is kept between calls.
 */
#include "vynwebengineinterface.h"

#include <QMetaProperty>
#include <QObject>
#include <QSet>

#include <array>

namespace {

// QMetaMethod::invoke() takes ten arguments at most, and invoke() below writes out generic[0] to
// generic[9], so this number and that call must change together.
constexpr int maximumArguments = 10;

QString channelFor(const QMetaMethod& method)
{
    return method.name() == "eval" ? QStringLiteral("xhr") : QStringLiteral("prompt");
}

}  // namespace

QString VynWebEngineInterface::scriptName(const QMetaObject& metaObject)
{
    // The lookup goes on into base classes, so a class without a script name of its own takes the
    // one its base declares before falling back to the C++ name.
    const int info = metaObject.indexOfClassInfo("VynScriptName");
    return info >= 0 ? QString::fromLatin1(metaObject.classInfo(info).value())
                     : QString::fromLatin1(metaObject.className());
}

bool VynWebEngineInterface::scriptVisible(const QMetaMethod& method)
{
    // Signals count as public methods in Qt's meta-object and pass here; describe() and overload()
    // sort them out themselves. The limit on parameters keeps the fixed arrays of invoke() within
    // bounds.
    return method.access() == QMetaMethod::Public && method.methodType() != QMetaMethod::Constructor
        && method.parameterCount() <= maximumArguments;
}

bool VynWebEngineInterface::callable(const QMetaObject& metaObject, int index)
{
    return index >= 0 && index < metaObject.methodCount() && scriptVisible(metaObject.method(index));
}

QJsonObject VynWebEngineInterface::describe(const QMetaObject& metaObject)
{
    QJsonArray names, signatures, properties, signalList;
    // Overloads share one entry by name but keep one each by signature: f(int) and f(QString) give
    // one item in "m" and two in "g".
    QSet<QByteArray> named;
    for (int i = 0; i < metaObject.methodCount(); ++i) {
        const QMetaMethod method = metaObject.method(i);
        if (!scriptVisible(method))
            continue;
        const QString signature = QString::fromLatin1(method.methodSignature());
        if (method.methodType() == QMetaMethod::Signal) {
            signalList.append(QJsonArray{QString::fromLatin1(method.name()), i, signature});
            continue;
        }
        signatures.append(QJsonArray{signature, i, channelFor(method)});
        if (!named.contains(method.name())) {
            named.insert(method.name());
            names.append(QJsonArray{QString::fromLatin1(method.name()), channelFor(method)});
        }
    }
    for (int i = 0; i < metaObject.propertyCount(); ++i) {
        const QMetaProperty property = metaObject.property(i);
        // Properties that cannot be read are left out but still counted by `i`, so the listed
        // indexes may have gaps and must not be taken for positions in the list.
        if (property.isReadable())
            properties.append(QJsonArray{QString::fromLatin1(property.name()), i,
                                         property.isWritable()});
    }
    return QJsonObject{{QStringLiteral("m"), names},
                       {QStringLiteral("g"), signatures},
                       {QStringLiteral("p"), properties},
                       {QStringLiteral("s"), signalList}};
}

int VynWebEngineInterface::overload(const QMetaObject& metaObject, const QString& name,
                                    const QJsonArray& args)
{
    // The most parameters that the arguments fill, then the best fit of their types.
    // When the arguments fill none, the one with the fewest parameters, which refuses them.
    int best = -1;
    // Starting below zero lets a method without parameters, whose count and fit are both 0, still
    // become the best.
    int bestCount = -1;
    int bestFit = -1;
    int fewest = -1;
    const QByteArray wanted = name.toLatin1();
    for (int i = 0; i < metaObject.methodCount(); ++i) {
        const QMetaMethod method = metaObject.method(i);
        if (method.name() != wanted || !scriptVisible(method)
            || method.methodType() == QMetaMethod::Signal)
            continue;
        if (fewest < 0 || method.parameterCount() < metaObject.method(fewest).parameterCount())
            fewest = i;
        // Surplus arguments are no obstacle: for two arguments, f(int) and f(int,int) are both
        // candidates and the second wins, while f(int,int,int) is passed over.
        if (method.parameterCount() > args.size())
            continue;
        int fit = 0;
        for (int p = 0; p < method.parameterCount(); ++p)
            fit += VynWebEngineWire::fit(args.at(p), method.parameterMetaType(p));
        // Both comparisons are strict, so on a full tie the lower index stays, which puts
        // inherited methods before the class's own.
        if (method.parameterCount() > bestCount
            || (method.parameterCount() == bestCount && fit > bestFit)) {
            best = i;
            bestCount = method.parameterCount();
            bestFit = fit;
        }
    }
    return best >= 0 ? best : fewest;
}

VynWebEngineInterface::Result VynWebEngineInterface::invoke(
    QObject& object, const QMetaMethod& method, const QJsonArray& args,
    const VynWebEngineWire::ObjectOf& objectOf)
{
    const int count = method.parameterCount();
    if (args.size() < count)
        return {QVariant(),
                QStringLiteral("too few arguments in call to %1(); it takes %2")
                    .arg(QString::fromLatin1(method.name()),
                         QString::fromLatin1(method.methodSignature())),
                false};
    // The generic arguments only point into these variants, so the variants must stay in place
    // until the call has returned.
    std::array<QVariant, maximumArguments> values;
    std::array<QGenericArgument, maximumArguments> generic;
    for (int p = 0; p < count; ++p) {
        const QMetaType type = method.parameterMetaType(p);
        values[size_t(p)] = VynWebEngineWire::argument(args.at(p), type, objectOf);
        // A QVariant parameter takes the variant itself, any other the value it holds.
        const void* data = type.id() == QMetaType::QVariant ? &values[size_t(p)]
                                                             : values[size_t(p)].constData();
        generic[size_t(p)] = QGenericArgument(type.name(), data);
    }
    const QMetaType resultType = method.returnMetaType();
    QVariant result;
    QGenericReturnArgument returned;
    if (resultType.id() == QMetaType::QVariant) {
        returned = QGenericReturnArgument("QVariant", &result);
    } else if (resultType.isValid() && resultType.id() != QMetaType::Void) {
        // The variant is first filled with a default value of the result type, so that data() is
        // storage the call can write to. A void method leaves `returned` empty and the result
        // invalid.
        result = QVariant(resultType);
        returned = QGenericReturnArgument(resultType.name(), result.data());
    }
    // A direct connection runs the method before invoke() returns, which the pointers to local
    // arguments and the return value depend on.
    const bool called = method.invoke(&object, Qt::DirectConnection, returned, generic[0],
                                      generic[1], generic[2], generic[3], generic[4], generic[5],
                                      generic[6], generic[7], generic[8], generic[9]);
    if (!called)
        return {QVariant(), QStringLiteral("%1: the call failed")
                                .arg(QString::fromLatin1(method.methodSignature()))};
    return {result, QString()};
}
