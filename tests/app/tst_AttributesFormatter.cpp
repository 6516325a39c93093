/*
 * Tests AttributesFormatter::stringFromAttributesDict, which turns a dictionary into lines of the
 * form "Name: value\n" and styles each key name with keyAttributes(). A data table of dictionaries
 * fixes the rules for shortening key names and values, the text given for booleans, numbers,
 * dates, data, arrays, nested dictionaries and tracks, and the placeholder shown when there is
 * nothing to show. Each row is checked on the plain string, on which runs are styled, and on the
 * text a QTextDocument shows. Two further cases check that key names take the palette's current
 * link colour and how DRTrack describes itself through the same formatter.
 */
#include "app/AttributesFormatter.h"
#include "app/DRTrack.h"

#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/Data.h>
#include <tzkit/Foundation/Date.h>
#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSAttributedString/AttributedStringTextDocument.h>
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSColorIsEqualToColor.h>

#include <QGuiApplication>
#include <QPalette>
#include <QTest>
#include <QTextDocument>

// Needed so that DictionaryPtr can be used as a QTest data column.
Q_DECLARE_METATYPE(tz::DictionaryPtr)

using tz::Dictionary;

namespace {

// The texts of the runs styled as key names; every other run must carry no attributes.
QStringList keyNamesIn(const tz::AttributedString& text)
{
    // Runs with no attributes are skipped; a run styled any other way adds a marker that makes the
    // comparison with the expected names fail.
    QStringList names;
    for (qsizetype i = 0; i < text.runs().size(); ++i) {
        const tz::Attributes& attributes = text.runs()[i].attributes;
        const tz::Range range = text.rangeOfRun(i);
        if (attributes == AttributesFormatter::keyAttributes())
            names.append(text.string().sliced(range.location, range.length));
        else if (!attributes.isEmpty())
            names.append(QStringLiteral("<unexpected style>"));
    }
    return names;
}

} // namespace

class tst_AttributesFormatter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyNamesTakeThePalettesLinkColour()
    {
        const QPalette original = QGuiApplication::palette();
        // An invalid colour is returned unless the key attributes hold exactly one attribute, so
        // an extra attribute also fails the comparison.
        const auto keyColour = [] {
            const tz::Attributes attributes = AttributesFormatter::keyAttributes();
            return attributes.size() == 1 ? attributes.value(tz::ForegroundColorAttributeName).value<QColor>()
                                          : QColor();
        };
        QPalette light = original;
        light.setColor(QPalette::Link, QColor(0, 0, 255));
        QGuiApplication::setPalette(light);
        QVERIFY(tz::isEqualToColor(keyColour(), QColor(0, 0, 255)));

        // A dark theme's light link colour, in the next text made.
        QPalette dark = original;
        dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
        QGuiApplication::setPalette(dark);
        QVERIFY(tz::isEqualToColor(keyColour(), QColor(0x8a, 0xb4, 0xf8)));
        // The text built after the palette change is checked at index 0, where the first line's
        // key name begins.
        const tz::AttributedString text = AttributesFormatter::stringFromAttributesDict(
            Dictionary::make({{QStringLiteral("DRDeviceVendorNameKey"), tz::str(QStringLiteral("Acme"))}}));
        QCOMPARE(text.attributesAtIndex(0).value(tz::ForegroundColorAttributeName).value<QColor>(),
                 QColor(0x8a, 0xb4, 0xf8));
        QGuiApplication::setPalette(original);
    }

    void format_data()
    {
        QTest::addColumn<tz::DictionaryPtr>("dict");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("keyNames");

        // Only the key names come from the shortening rule below; the value texts are given as
        // they are.
        const auto s = [](const char* text) { return tz::str(QString::fromUtf8(text)); };
        const QString none = QStringLiteral("[No Data Available]");

        // A null dictionary and an empty one both give the placeholder and style nothing.
        QTest::newRow("nil") << tz::DictionaryPtr() << none << QStringList();
        QTest::newRow("empty") << Dictionary::make() << none << QStringList();

        // Key names: common prefix with "DRDevice" deleted, then a final "Key" cut.
        QTest::newRow("service key and enumerated value")
            << Dictionary::make({{QStringLiteral("DRDeviceSupportLevelKey"), s("DRDeviceSupportLevelSupported")}})
            << QStringLiteral("SupportLevel: Supported\n") << QStringList{QStringLiteral("SupportLevel")};
        QTest::newRow("key not beginning with D")
            << Dictionary::make({{QStringLiteral("VendorName"), s("Acme")}}) << QStringLiteral("VendorName: Acme\n")
            << QStringList{QStringLiteral("VendorName")};
        // "DiscNameKey" shares only "D" with "DRDevice", so only that letter goes, and
        // "iscNameKey" then loses "Key".
        QTest::newRow("key beginning with D only")
            << Dictionary::make({{QStringLiteral("DiscNameKey"), s("Backup")}}) << QStringLiteral("iscName: Backup\n")
            << QStringList{QStringLiteral("iscName")};
        // "DRTrackLengthKey" shares "DR", leaving "TrackLengthKey" and then "TrackLength".
        QTest::newRow("key beginning with DR only")
            << Dictionary::make({{QStringLiteral("DRTrackLengthKey"), s("300")}})
            << QStringLiteral("TrackLength: 300\n") << QStringList{QStringLiteral("TrackLength")};
        // The suffix is cut only with an upper-case K.
        QTest::newRow("lower-case key suffix kept")
            << Dictionary::make({{QStringLiteral("Passkey"), s("x")}}) << QStringLiteral("Passkey: x\n")
            << QStringList{QStringLiteral("Passkey")};
        // A numeric key is shown by its description.
        QTest::newRow("non-string key: description, value untouched")
            << Dictionary::make(QList<Dictionary::Entry>{{tz::num(7), s("7up")}}) << QStringLiteral("7: 7up\n")
            << QStringList{QStringLiteral("7")};

        // Values lose their key's stem (the key without "Key") only when they begin with all of it.
        const auto valueRow = [&](const char* name, const char* key, const char* value, const char* line) {
            const QString keyText = QString::fromUtf8(key);
            QString keyName = keyText.startsWith(QStringLiteral("DRDevice")) ? keyText.sliced(8) : keyText;
            if (keyName.endsWith(QStringLiteral("Key")))
                keyName.chop(3);
            QTest::newRow(name) << Dictionary::make({{keyText, s(value)}}) << QString::fromUtf8(line)
                                << QStringList{keyName};
        };
        // The stem "DRDevicePhysicalInterconnect" begins the value, so only "USB" is left.
        valueRow("interconnect constant", "DRDevicePhysicalInterconnectKey", "DRDevicePhysicalInterconnectUSB",
                 "PhysicalInterconnect: USB\n");
        valueRow("media state constant", "DRDeviceMediaStateKey", "DRDeviceMediaStateBlank", "MediaState: Blank\n");
        valueRow("support level constant", "DRDeviceSupportLevelKey", "DRDeviceSupportLevelUnsupported",
                 "SupportLevel: Unsupported\n");
        // A value equal to the stem is left empty, so the line ends right after the ": ".
        valueRow("value equal to the stem", "DRDeviceMediaStateKey", "DRDeviceMediaState", "MediaState: \n");
        // With no "Key" suffix the stem is the whole key, so "VendorNameAcme" becomes "Acme".
        valueRow("key without suffix: the whole key is the stem", "VendorName", "VendorNameAcme", "VendorName: Acme\n");
        valueRow("product sharing D with key", "DRDeviceProductNameKey", "DVDRAM GH24NSD1",
                 "ProductName: DVDRAM GH24NSD1\n");
        // A value that shares only a first letter, or only part of the stem, is kept whole.
        valueRow("vendor sharing D with key", "DRDeviceVendorNameKey", "Dell", "VendorName: Dell\n");
        valueRow("model sharing D with key", "DRDeviceProductNameKey", "DVR-103", "ProductName: DVR-103\n");
        valueRow("media name sharing D with key", "DRDeviceMediaTypeKey", "DVD+-RW", "MediaType: DVD+-RW\n");
        valueRow("value equal to the service prefix", "DRDeviceVendorNameKey", "DRDevice", "VendorName: DRDevice\n");
        valueRow("stem of another key", "DRDeviceVendorNameKey", "DRDeviceMediaStateBlank",
                 "VendorName: DRDeviceMediaStateBlank\n");
        valueRow("free text sharing first letters", "Model", "MX-1", "Model: MX-1\n");
        // Boolean false is shown as "NO" and is not shortened by the key "Nope", even though both
        // begin with "N".
        QTest::newRow("boolean text sharing first letters")
            << Dictionary::make({{QStringLiteral("Nope"), tz::boolean(false)}}) << QStringLiteral("Nope: NO\n")
            << QStringList{QStringLiteral("Nope")};

        QTest::newRow("booleans and numbers")
            << Dictionary::make({{QStringLiteral("DRDeviceIsTrayOpenKey"), tz::boolean(true)},
                                 {QStringLiteral("DRDeviceMediaIsMountedKey"), tz::boolean(false)},
                                 {QStringLiteral("DRDeviceMediaSessionCountKey"), tz::num(0)},
                                 {QStringLiteral("Ratio"), tz::num(2.5)}})
            << QStringLiteral("IsTrayOpen: YES\nMediaIsMounted: NO\nMediaSessionCount: 0\nRatio: 2.5\n")
            << QStringList{QStringLiteral("IsTrayOpen"), QStringLiteral("MediaIsMounted"),
                           QStringLiteral("MediaSessionCount"), QStringLiteral("Ratio")};

        // A nested dictionary's lines appear in its place, and the key "Inner" is not shown at
        // all.
        QTest::newRow("nested dictionary in place")
            << Dictionary::make({{QStringLiteral("A"), s("1")},
                                 {QStringLiteral("Inner"), Dictionary::make({{QStringLiteral("B"), s("2")}})},
                                 {QStringLiteral("C"), s("3")}})
            << QStringLiteral("A: 1\nB: 2\nC: 3\n")
            << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        // An empty nested dictionary gives the placeholder with no line feed, so the next key
        // follows on the same line.
        QTest::newRow("empty nested dictionary runs on")
            << Dictionary::make({{QStringLiteral("A"), s("1")},
                                 {QStringLiteral("Inner"), Dictionary::make()},
                                 {QStringLiteral("C"), s("3")}})
            << QStringLiteral("A: 1\n[No Data Available]C: 3\n")
            << QStringList{QStringLiteral("A"), QStringLiteral("C")};

        // Dates, data and tracks are shown as "Object of Class: …, description: …"; date 0 is
        // shown as the epoch in UTC, and the bytes are shown in hexadecimal.
        QTest::newRow("date") << Dictionary::make({{QStringLiteral("When"), tz::Date::make(0)}})
                              << QStringLiteral(
                                     "When: Object of Class: NSDate, description: 1970-01-01 00:00:00 +0000\n")
                              << QStringList{QStringLiteral("When")};
        QTest::newRow("data") << Dictionary::make(
            {{QStringLiteral("Bytes"), tz::Data::make(QByteArrayLiteral("\x01\x02"))}})
                              << QStringLiteral("Bytes: Object of Class: NSData, description: <0102>\n")
                              << QStringList{QStringLiteral("Bytes")};
        // An array is shown in its multi-line description, with elements indented by four spaces.
        QTest::newRow("array") << Dictionary::make({{QStringLiteral("List"), tz::Array::make({s("a"), s("b")})}})
                               << QStringLiteral("List: (\n    a,\n    b\n)\n") << QStringList{QStringLiteral("List")};
        QTest::newRow("track value")
            << Dictionary::make({{QStringLiteral("Track"), std::make_shared<const DRTrack>(Dictionary::make())}})
            << QStringLiteral(
                   "Track: Object of Class: DRTrack, description: DRTrack; Properties: [No Data Available]\n")
            << QStringList{QStringLiteral("Track")};

        // An empty string value turns its line into "BAD LINE FOR KEY" with the full key and no
        // styled name, and the keys after it are still formatted.
        QTest::newRow("bad line names the whole key, later keys go on")
            << Dictionary::make({{QStringLiteral("DRDeviceVendorNameKey"), tz::str(QString())},
                                 {QStringLiteral("DRDeviceProductNameKey"), s("Writer")}})
            << QStringLiteral("BAD LINE FOR KEY DRDeviceVendorNameKey\nProductName: Writer\n")
            << QStringList{QStringLiteral("ProductName")};
    }

    void format()
    {
        QFETCH(tz::DictionaryPtr, dict);
        QFETCH(QString, text);
        QFETCH(QStringList, keyNames);

        const tz::AttributedString result = AttributesFormatter::stringFromAttributesDict(dict);
        QCOMPARE(result.string(), text);
        QCOMPARE(keyNamesIn(result), keyNames);

        // The details pane shows the same characters.
        QTextDocument document;
        tz::replaceDocumentContents(document, result);
        QCOMPARE(document.toPlainText(), text);
    }

    // A track's description is "DRTrack; Properties: " followed by the formatted lines of its
    // dictionary, with DRDevice keys shortened there too; a null dictionary gives the placeholder
    // with no line feed.
    void trackDescription()
    {
        const DRTrack track(Dictionary::make({{QStringLiteral("DRTrackLengthKey"), tz::num(300)},
                                              {QStringLiteral("DRDeviceIsTrayOpenKey"), tz::boolean(true)}}));
        QCOMPARE(track.description(), QStringLiteral("DRTrack; Properties: TrackLength: 300\nIsTrayOpen: YES\n"));
        QCOMPARE(DRTrack(nullptr).description(), QStringLiteral("DRTrack; Properties: [No Data Available]"));
    }
};

QTEST_MAIN(tst_AttributesFormatter)
#include "tst_AttributesFormatter.moc"
