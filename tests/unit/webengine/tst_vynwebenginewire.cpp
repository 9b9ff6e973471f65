// Values across the WebEngine channel and calls made from them: script values to native values and
// back, the parameter types a call converts its arguments to, and the overload a call by name
// picks, as script sees them on QtWebKit.
#include "vynwebengineinterface.h"
#include "vynwebenginewire.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace Qt::StringLiterals;

// A script object with overloads and parameter types of the facades' kinds.
class Target : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("VynScriptName", "Target")
    Q_PROPERTY(QString title MEMBER m_title)

public:
    // Backs the title property through MEMBER, so title needs no accessors and still shows up in
    // the description's property list.
    QString m_title;
    QString last;

public slots:
    // The prefix in the result tells the two eval overloads apart: the argument "1+1" comes back
    // as "text:1+1", a record {"script":"2"} as "record:2".
    QString eval(const QString& script) { return last = u"text:"_s + script; }
    QString eval(const QVariantMap& options) { return last = u"record:"_s + options.value(u"script"_s).toString(); }
    // The default argument makes moc list two methods, exec(QString) and
    // exec(QString,QStringList). A call with one argument is matched to the shorter one, which
    // fills in the empty list and returns "ls|".
    QString exec(const QString& command, const QStringList& args = QStringList())
    {
        return last = command + u"|"_s + args.join(u","_s);
    }
    // Returns the length, so a test can tell decoded bytes from their base64 text: "AAEC" is four
    // characters but three bytes.
    int count(const QByteArray& bytes) { return int(bytes.size()); }
    QObject* self() { return this; }
    QVariant echo(const QVariant& value) { return value; }

signals:
    void changed(const QString& what);
};

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name. The first two pairs cover values in each direction, the third calls a
// live Target, and the last two slots check a refused call and the description given to script.
class TestVynWebEngineWire : public QObject
{
    Q_OBJECT

private slots:
    void toWire_data();
    void toWire();
    void fromWire_data();
    void fromWire();
    void overloadByArguments_data();
    void overloadByArguments();
    void tooFewArgumentsSaySo();
    void describesTheScriptInterface();
};

namespace {

// The brackets let a bare value such as 1.5 or null be parsed, since the document's top level must
// be an array or an object. Text that does not parse gives an empty array, and so an undefined
// value.
QJsonValue json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

// Wraps the value in an array for the same reason, which is why the expected texts carry an outer
// pair of brackets.
QString text(const QJsonValue& value)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

}  // namespace

void TestVynWebEngineWire::toWire_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("wire");
    // An invalid variant becomes undefined, not null. The empty array stands for that here, while
    // a null object pointer further down gives "[null]".
    QTest::newRow("nothing") << QVariant() << u"[]"_s;
    QTest::newRow("text") << QVariant(u"a\u00e9"_s) << u"[\"a\u00e9\"]"_s;
    QTest::newRow("integer") << QVariant(42) << u"[42]"_s;
    QTest::newRow("boolean") << QVariant(true) << u"[true]"_s;
    // The length is passed because the data starts with a zero byte, where a plain C string would
    // end. Bytes travel as base64 under the key "$b".
    QTest::newRow("bytes") << QVariant(QByteArray("\x00\xff", 2)) << u"[{\"$b\":\"AP8=\"}]"_s;
    // A date travels as milliseconds since the epoch under "$d", so one second after it is 1000.
    QTest::newRow("date") << QVariant(QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC))
                          << u"[{\"$d\":1000}]"_s;
    // Conversion goes down into lists and records: the byte "A" inside the record is tagged as
    // "QQ==" just as it would be at the top.
    QTest::newRow("record with a list and bytes")
        << QVariant(QVariantMap{{u"a"_s, QVariantList{1, u"x"_s}}, {u"b"_s, QByteArray("A")}})
        << u"[{\"a\":[1,\"x\"],\"b\":{\"$b\":\"QQ==\"}}]"_s;
    QTest::newRow("text list") << QVariant(QStringList{u"x"_s, u"y"_s}) << u"[[\"x\",\"y\"]]"_s;
    QTest::newRow("null object") << QVariant::fromValue<QObject*>(nullptr) << u"[null]"_s;
}

void TestVynWebEngineWire::toWire()
{
    QFETCH(QVariant, value);
    QFETCH(QString, wire);
    const QJsonValue converted = VynWebEngineWire::toWire(value, {});
    // Undefined has to be caught before text(), because an array stores it as null and the row
    // would then read "[null]".
    QCOMPARE(converted.isUndefined() ? u"[]"_s : text(converted), wire);
}

// Script's values, as the engine's bridge hands them to a parameter of each type.
void TestVynWebEngineWire::fromWire_data()
{
    QTest::addColumn<QString>("wire");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("number as text") << u"1.5"_s << int(QMetaType::QString) << QVariant(u"1.5"_s);
    // A whole number must turn into "3", without a fraction, although JSON numbers are doubles.
    QTest::newRow("whole number as text") << u"3"_s << int(QMetaType::QString) << QVariant(u"3"_s);
    // A single text given to a list parameter becomes a list of one.
    QTest::newRow("text as list") << u"\"x\""_s << int(QMetaType::QStringList)
                                  << QVariant(QStringList{u"x"_s});
    QTest::newRow("null as text") << u"null"_s << int(QMetaType::QString) << QVariant(QString());
    QTest::newRow("bytes") << u"{\"$b\":\"AP8=\"}"_s << int(QMetaType::QByteArray)
                           << QVariant(QByteArray("\x00\xff", 2));
    QTest::newRow("number as integer") << u"7"_s << int(QMetaType::Int) << QVariant(7);
    // With no concrete parameter type to aim for, the tags alone decide: the nested "$b" record
    // still becomes a QByteArray, the rest a map and a list.
    QTest::newRow("record as variant") << u"{\"k\":[true,{\"$b\":\"QQ==\"}]}"_s
                                       << int(QMetaType::QVariant)
                                       << QVariant(QVariantMap{
                                              {u"k"_s, QVariantList{true, QByteArray("A")}}});
    QTest::newRow("number as variant") << u"2"_s << int(QMetaType::QVariant) << QVariant(2.0);
}

void TestVynWebEngineWire::fromWire()
{
    QFETCH(QString, wire);
    QFETCH(int, type);
    QFETCH(QVariant, value);
    // The type is stored as an int in the table and turned back into a QMetaType here. The
    // temporary from toUtf8() lives until the whole call ends, so the pointer into it stays valid.
    const QVariant converted = VynWebEngineWire::argument(json(wire.toUtf8().constData()),
                                                          QMetaType(type), {});
    QCOMPARE(converted, value);
}

void TestVynWebEngineWire::overloadByArguments_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("result");
    QTest::newRow("text overload") << u"eval"_s << u"[\"1+1\"]"_s << u"text:1+1"_s;
    QTest::newRow("record overload") << u"eval"_s << u"[{\"script\":\"2\"}]"_s << u"record:2"_s;
    QTest::newRow("default argument left out") << u"exec"_s << u"[\"ls\"]"_s << u"ls|"_s;
    QTest::newRow("every argument") << u"exec"_s << u"[\"ls\",[\"-l\",\"/\"]]"_s << u"ls|-l,/"_s;
    // exec takes two parameters at most, so the trailing 3 is ignored rather than making the call
    // fail.
    QTest::newRow("extra arguments dropped") << u"exec"_s << u"[\"ls\",[\"-a\"],3]"_s
                                             << u"ls|-a"_s;
    QTest::newRow("bytes") << u"count"_s << u"[{\"$b\":\"AAEC\"}]"_s << u"3"_s;
}

void TestVynWebEngineWire::overloadByArguments()
{
    QFETCH(QString, method);
    QFETCH(QString, args);
    QFETCH(QString, result);
    Target target;
    const QJsonArray list = QJsonDocument::fromJson(args.toUtf8()).array();
    const int index = VynWebEngineInterface::overload(*target.metaObject(), method, list);
    // The index is negative when no method has the name, so it is checked before method(index)
    // uses it.
    QVERIFY(index >= 0);
    const VynWebEngineInterface::Result called =
        VynWebEngineInterface::invoke(target, target.metaObject()->method(index), list, {});
    // Compared before the value, so a failed call reports its own message instead of a puzzling
    // result.
    QCOMPARE(called.error, QString());
    QCOMPARE(called.value.toString(), result);
}

// A call by name that fills no overload reaches the one with the fewest parameters, which refuses
// it as the engine's Error, not as a method that does not exist.
void TestVynWebEngineWire::tooFewArgumentsSaySo()
{
    Target target;
    const int index = VynWebEngineInterface::overload(*target.metaObject(), u"exec"_s, {});
    QVERIFY(index >= 0);
    // Pins the choice among overloads: with no arguments, the one-parameter form is taken over the
    // two-parameter one.
    QCOMPARE(target.metaObject()->method(index).methodSignature(), QByteArray("exec(QString)"));
    const VynWebEngineInterface::Result called =
        VynWebEngineInterface::invoke(target, target.metaObject()->method(index), {}, {});
    QVERIFY2(called.error.startsWith(u"too few arguments in call to exec()"_s),
             qPrintable(called.error));
    QVERIFY(!called.typeError);
    // An unknown name gives -1, which keeps it apart from a known method called with too few
    // arguments.
    QCOMPARE(VynWebEngineInterface::overload(*target.metaObject(), u"noSuchMethod"_s, {}), -1);
}

void TestVynWebEngineWire::describesTheScriptInterface()
{
    Target target;
    const QJsonObject description = VynWebEngineInterface::describe(*target.metaObject());
    QCOMPARE(VynWebEngineInterface::scriptName(*target.metaObject()), u"Target"_s);
    QStringList names;
    // Each entry under "m" starts with the method's name and the channel its calls use; joining
    // them gives texts such as "exec/prompt".
    for (const QJsonValue method : description.value(u"m"_s).toArray())
        names << method.toArray().at(0).toString() + u"/"_s + method.toArray().at(1).toString();
    // QObject's own members come first; a method that evaluates elsewhere goes over the request
    // channel.
    QVERIFY(names.contains(u"deleteLater/prompt"_s));
    QVERIFY(names.contains(u"eval/xhr"_s));
    QVERIFY(names.contains(u"exec/prompt"_s));
    // Both eval overloads share one entry by name; the overload is picked later from the
    // arguments.
    QCOMPARE(names.count(u"eval/xhr"_s), 1);
    QStringList signatures;
    for (const QJsonValue method : description.value(u"g"_s).toArray())
        signatures << method.toArray().at(0).toString();
    // Signatures are in Qt's normalized form, so the const reference of the declaration is gone.
    QVERIFY(signatures.contains(u"eval(QVariantMap)"_s));
    QVERIFY(signatures.contains(u"exec(QString)"_s));
    QStringList signalNames;
    // A signal's signature is the third item of its entry, unlike under "g", where it is the
    // first.
    for (const QJsonValue signal : description.value(u"s"_s).toArray())
        signalNames << signal.toArray().at(2).toString();
    QVERIFY(signalNames.contains(u"changed(QString)"_s));
    QVERIFY(!signatures.contains(u"changed(QString)"_s));
    QStringList properties;
    for (const QJsonValue property : description.value(u"p"_s).toArray())
        properties << property.toArray().at(0).toString();
    QVERIFY(properties.contains(u"title"_s));
    QVERIFY(properties.contains(u"objectName"_s));
}

// No test here creates a window, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestVynWebEngineWire)
#include "tst_vynwebenginewire.moc"
