/*
 * Checks the resource-map parser and writer against a fork built by hand. The tests cover every
 * field read back from the fork, a byte-exact round trip, the smallest possible fork, a table of
 * corrupt forks that must be refused, in-place edits that keep type order, and the 16-bit and
 * 24-bit limits that fitsFormat reports before any bytes are written. Each case builds its own
 * ResourceMap. Parsing and serializing are free functions, so the cases share no state.
 */
#include "support/HandMade.h"
#include <tzkit/Foundation_Additions/NSFileManager/ResourceMap.h>

#include <QTest>

using handmade::be16;
using handmade::be32;

// The resource-map format against a fork written by hand from its published layout.
class TestResourceMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAHandMadeFork()
    {
        tz::ResourceMap map;
        // The argument ends up as the map's attribute word. The fork's reserved area of 240 bytes
        // comes back intact, including the text placed at offset 112.
        QVERIFY(tz::parseResourceMap(handmade::resourceFork(0x0040), &map));
        QCOMPARE(map.attributes, quint16(0x0040));
        QCOMPARE(map.reserved.size(), 240);
        QCOMPARE(map.reserved.mid(112, 4), QByteArray("app!"));
        QCOMPARE(map.types.size(), 2);
        QCOMPARE(map.types.at(0).type, handmade::typeSTR);
        QCOMPARE(map.types.at(1).type, handmade::typeICN);

        // Resources are found by type and signed id. An id of -1 is as valid as 128, and a missing
        // name stays a null array rather than an empty one.
        const tz::Resource* greeting = map.find(handmade::typeSTR, 128);
        QVERIFY(greeting);
        QCOMPARE(greeting->name, QByteArray("Greeting"));
        QCOMPARE(greeting->attributes, quint8(0x20));
        QCOMPARE(greeting->data, QByteArray("\x05Hello"));
        const tz::Resource* unnamed = map.find(handmade::typeSTR, -1);
        QVERIFY(unnamed);
        QVERIFY(unnamed->name.isNull());
        QCOMPARE(unnamed->data, QByteArray(1, '\0'));
        const tz::Resource* icon = map.find(handmade::typeICN, 0);
        QVERIFY(icon);
        QCOMPARE(icon->name, QByteArray("Icon"));
        QCOMPARE(icon->attributes, quint8(0x08));
        QCOMPARE(icon->data, QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08"));
        // The type exists but has no resource with this id, so the lookup gives null. The next
        // line asks for a type that the fork does not hold at all.
        QVERIFY(!map.find(handmade::typeICN, 1));
        QVERIFY(!map.find(0x54455854, 128));
    }

    // Our writer lays the same map out exactly as the hand-made fork: every header field, the
    // data section, type list, reference lists and names.
    void writerMatchesThePublishedLayout()
    {
        tz::ResourceMap map;
        // The result is compared with the fork exactly, so any change to the order of sections,
        // padding or offsets fails here.
        QVERIFY(tz::parseResourceMap(handmade::resourceFork(), &map));
        QCOMPARE(tz::serializeResourceMap(map), handmade::resourceFork());
    }

    void emptyFork()
    {
        tz::ResourceMap map;
        QVERIFY(tz::parseResourceMap(QByteArray(), &map));
        QVERIFY(map.types.isEmpty());
        // An empty map serializes to a 256-byte area followed by a 30-byte map. The header reads:
        // data at 256, map at 256, no data, map length 30.
        const QByteArray bytes = tz::serializeResourceMap(map);
        const QByteArray header = be32(256) + be32(256) + be32(0) + be32(30);
        // After the copied header, the map holds a 4-byte and two 2-byte zero fields, then the
        // type list offset 28, the name list offset 30, and a type count of 0xFFFF. The count is
        // stored as count minus one, so 0xFFFF means no types.
        QCOMPARE(bytes,
                 header + QByteArray(240, '\0') + header + be32(0) + be16(0) + be16(0) + be16(28) + be16(30)
                     + be16(0xFFFF));
        QVERIFY(tz::parseResourceMap(bytes, &map));
        QVERIFY(map.types.isEmpty());
    }

    void malformed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = handmade::resourceFork();
        // In the good fork the map starts at 283. The data section starts at 256 and runs for 27
        // bytes: 4+6 for "\x05Hello", 4+1 for the unnamed resource, and 4+8 for the icon.
        const qsizetype map = 283;
        const auto patched = [&good](qsizetype at, const QByteArray& with) {
            QByteArray bytes = good;
            bytes.replace(at, with.size(), with);
            return bytes;
        };
        // The fork header is 16 bytes, so 15 bytes cannot hold it. The next row drops the map's
        // last byte instead.
        QTest::newRow("header cut") << good.first(15);
        QTest::newRow("map cut") << good.chopped(1);
        QTest::newRow("data beyond the file") << patched(8, be32(5000));
        QTest::newRow("map shorter than its fixed part") << patched(12, be32(20));
        // The offsets are relative to the map. Offset 24 is the type list offset and offset 28 is
        // the type count. Type entries start at 30 and are 8 bytes each, so the first type's
        // reference-list offset lies at 30+6.
        QTest::newRow("type list beyond the map") << patched(map + 24, be16(95));
        QTest::newRow("more types than the map holds") << patched(map + 28, be16(40));
        QTest::newRow("reference list beyond the map") << patched(map + 28 + 2 + 6, be16(90));
        // References begin at map+46 and are 12 bytes each: id, name offset, one attribute byte,
        // and a 3-byte data offset. This row moves the first resource's data to offset 24, so its
        // 4-byte length would run past byte 27.
        QTest::newRow("resource data beyond its section") << patched(map + 46 + 5, QByteArray("\x00\x00\x18", 3));
        QTest::newRow("resource length beyond its section") << patched(256, be32(600));
        QTest::newRow("name beyond the map") << patched(map + 46 + 2, be16(40));
        // The three references end at map+82, where the name list begins. This row raises the
        // first name's length byte beyond the map.
        QTest::newRow("name length beyond the map") << patched(map + 82, QByteArray("\x7f"));
        // This row gives the second reference the id 128, which the first already holds. The next
        // row sets its data offset to 0, the first resource's data.
        QTest::newRow("two resources under one key") << patched(map + 46 + 12, be16(128));
        QTest::newRow("overlapping data") << patched(map + 46 + 12 + 5, QByteArray("\x00\x00\x00", 3));
        // Both types name the same reference list: a loop over shared entries, refused.
        QTest::newRow("types sharing a reference list") << patched(map + 28 + 2 + 8 + 4, be16(1) + be16(18));
        // This row makes the data offset 0xFFFFFFF0, which wraps when its length is added. A
        // parser that checks with wrapping arithmetic would accept it.
        QTest::newRow("wrapping offsets") << patched(0, be32(0xFFFFFFF0) + be32(283) + be32(0x20));
    }
    void malformed()
    {
        QFETCH(QByteArray, bytes);
        tz::ResourceMap map;
        // The map is filled beforehand so the test can see that a refused parse leaves the types
        // list empty rather than keeping old content.
        map.types.append(tz::ResourceType{1, {}});
        QVERIFY(!tz::parseResourceMap(bytes, &map));
        QVERIFY(map.types.isEmpty());
    }

    void editingKeepsOrder()
    {
        tz::ResourceMap map;
        QVERIFY(tz::parseResourceMap(handmade::resourceFork(), &map));
        // Inserting under an existing key replaces that resource in place, so index 0 of the first
        // type now holds "new". Inserting a new type appends it at the end.
        map.insert(handmade::typeSTR, tz::Resource{128, {}, 0, "new"});
        map.insert(0x54455854, tz::Resource{5, "t", 0, "text"});
        QCOMPARE(map.types.size(), 3);
        QCOMPARE(map.types.at(0).resources.at(0).data, QByteArray("new"));
        QCOMPARE(map.types.at(2).type, 0x54455854u);
        // Remove reports whether anything was taken out, so a second remove of the same key gives
        // false. Removing the icon type moves the appended type from index 2 to index 1.
        QVERIFY(map.remove(handmade::typeICN, 0));
        QVERIFY(!map.remove(handmade::typeICN, 0));
        QCOMPARE(map.types.size(), 2);
        QCOMPARE(map.types.at(1).type, 0x54455854u);

        tz::ResourceMap back;
        // The edited map must survive a round trip: the replaced data, the new named resource and
        // the untouched -1 entry all come back.
        QVERIFY(tz::parseResourceMap(tz::serializeResourceMap(map), &back));
        QCOMPARE(back.types.size(), 2);
        QCOMPARE(back.find(0x54455854, 5)->name, QByteArray("t"));
        QCOMPARE(back.find(handmade::typeSTR, 128)->data, QByteArray("new"));
        QCOMPARE(back.find(handmade::typeSTR, -1)->data, QByteArray(1, '\0'));
    }

    void limits_data()
    {
        QTest::addColumn<int>("dataSize");
        QTest::addColumn<int>("resources");
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("fits");
        // data section: 4 + dataSize per resource, under 16 MiB
        QTest::newRow("data just under 16 MiB") << (1 << 24) - 5 << 1 << false << true;
        // Each resource takes 4+dataSize bytes. (1<<24)-5 gives 2^24-1, which fits. One byte more
        // gives exactly 2^24, which is refused.
        QTest::newRow("data of 16 MiB") << (1 << 24) - 4 << 1 << false << false;
        // name list offset: 28 + 2 + 8 + 12 * resources, within 16 bits
        QTest::newRow("5458 references") << 0 << 5458 << false << true;
        // 28+2+8+12*5458 is 65534, which fits in 16 bits. 5459 references give 65546, which does
        // not.
        QTest::newRow("5459 references") << 0 << 5459 << false << false;
        // names of 255 bytes (256 with the length byte): the 256th starts at 0xFF00, the 257th at 0x10000
        QTest::newRow("256 long names") << 0 << 256 << true << true;
        QTest::newRow("257 long names") << 0 << 257 << true << false;
    }
    void limits()
    {
        QFETCH(int, dataSize);
        QFETCH(int, resources);
        QFETCH(bool, named);
        QFETCH(bool, fits);
        tz::ResourceMap map;
        for (int i = 0; i < resources; ++i)
            map.insert(
                1, tz::Resource{qint16(i), named ? QByteArray(255, 'n') : QByteArray(), 0, QByteArray(dataSize, 'd')});
        QCOMPARE(map.fitsFormat(), fits);
        // The round trip runs only for maps that fit and have no data, so the rows that would
        // serialize nearly 16 MiB skip it.
        if (!fits || dataSize > 0)
            return;
        tz::ResourceMap back;
        QVERIFY(tz::parseResourceMap(tz::serializeResourceMap(map), &back));
        QCOMPARE(back.types.at(0).resources.size(), resources);
        // Only the last resource is compared, since it carries the highest offsets: for 256 names
        // that is the name starting at 0xFF00.
        QCOMPARE(back.find(1, qint16(resources - 1))->name, map.find(1, qint16(resources - 1))->name);
    }
};

QTEST_GUILESS_MAIN(TestResourceMap)
#include "tst_ResourceMap.moc"
