/*
 * Tests contentsOfTag, which returns the text between each "<tag>" and its "</tag>", and the
 * messages it writes to stderr. Each row lists the expected contents and text that must appear in
 * the log. The number of messages is counted by the method prefix that starts each one.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringContentsOfTag.h>

#include "support/StdErrCapture.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestContentsOfTag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("contents");
        QTest::addColumn<QStringList>("logged");

        // For the never-balanced row only the start of the message is checked.
        const QString unbalanced = u"Unbalanced Tag:"_s;
        QTest::newRow("two occurrences") << u"<b>one</b> and <b>two</b>"_s << u"b"_s << QStringList{u"one"_s, u"two"_s}
                                         << QStringList{};
        QTest::newRow("absent") << u"plain <i>text</i>"_s << u"b"_s << QStringList{}
                                << QStringList{u"Tag \"b\" not present in plain <i>text</i>"_s};
        // The same tag nested does not nest: only the inner pair's "y" is returned, and the outer
        // tag is reported as unbalanced.
        QTest::newRow("no nesting") << u"<a>x<a>y</a></a>"_s << u"a"_s << QStringList{u"y"_s}
                                    << QStringList{u"Unbalanced Tag:a in <a>x<a>y</a></a>"_s};
        QTest::newRow("never balanced") << u"<a>x"_s << u"a"_s << QStringList{} << QStringList{unbalanced};
        // A pair with nothing between gives one empty component, not none.
        QTest::newRow("empty contents") << u"<t></t>"_s << u"t"_s << QStringList{u""_s} << QStringList{};
        // A tag with attributes is not recognised, so it is reported as not present and nothing is
        // returned.
        QTest::newRow("attributes not recognised")
            << u"<b x=1>y</b>"_s << u"b"_s << QStringList{} << QStringList{u"not present"_s};
    }
    void contents()
    {
        QFETCH(QString, text);
        QFETCH(QString, tag);
        QFETCH(QStringList, contents);
        QFETCH(QStringList, logged);
        StdErrCapture capture;
        const QStringList result = tz::contentsOfTag(text, tag);
        const QString log = QString::fromUtf8(capture.text());
        QCOMPARE(result, contents);
        // Each message starts with this prefix, so counting the prefix counts the messages.
        QCOMPARE(log.count(u"(-[NSString(ContentsOfTag) contentsOfTag:]) "_s), logged.size());
        for (const QString& message : logged)
            QVERIFY2(log.contains(message), qPrintable(log));
    }
};

QTEST_GUILESS_MAIN(TestContentsOfTag)
#include "tst_TzNSStringContentsOfTag.moc"
