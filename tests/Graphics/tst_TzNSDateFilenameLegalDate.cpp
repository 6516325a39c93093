/*
 * Checks tz::filenameLegalDateTime, which formats a date with the user's short date and time
 * formats read from QSettings, falling back to the locale's short formats. It then swaps out the
 * characters that cannot go in file names. Each row writes or omits the two settings keys before
 * the call. Settings live in a temporary directory, and the locale is fixed to US English, so the
 * fallback formats are known.
 */
#include <tzkit/Graphics/TzNSDateFilenameLegalDate.h>

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

class TestFilenameLegalDate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_settingsDir.isValid());
        QCoreApplication::setOrganizationName(u"tzkit-tests"_s);
        QCoreApplication::setApplicationName(u"filename-legal-date"_s);
        // Points user-scope settings at the temporary directory, so the tests read and write only
        // there.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void text_data()
    {
        QTest::addColumn<QVariant>("dateFormat"); // invalid: key absent
        QTest::addColumn<QVariant>("timeFormat");
        QTest::addColumn<QString>("text");
        const QVariant absent;
        // 2026-12-04 17:03:09 in Berlin; the locale's formats are "M/d/yy" and "h:mm AP".
        QTest::newRow("user formats") << QVariant(u"%m/%d/%y"_s) << QVariant(u"%I:%M %p"_s)
                                      << u"12\u221504\u221526, 05\u223603 PM"_s;
        // '/' becomes U+2215 and ':' becomes U+2236 one for one, so doubled separators stay
        // doubled. Date and time are joined by a comma and a blank.
        QTest::newRow("separators next to each other")
            << QVariant(u"%d//%m"_s) << QVariant(u"%H::%M:%S"_s) << u"04\u2215\u221512, 17\u2236\u223603\u223609"_s;
        // With no keys, the locale's M/d/yy and h:mm AP apply: nothing is padded, and 17:03 reads
        // 5:03 PM.
        QTest::newRow("locale's short formats") << absent << absent << u"12\u22154\u221526, 5\u223603 PM"_s;
        // An empty string counts as absent, and '.' is left alone.
        QTest::newRow("empty user format: the locale's")
            << QVariant(u""_s) << QVariant(u"%H.%M"_s) << u"12\u22154\u221526, 17.03"_s;
    }
    void text()
    {
        QFETCH(QVariant, dateFormat);
        QFETCH(QVariant, timeFormat);
        QFETCH(QString, text);
        {
            QSettings settings;
            // Removes the previous row's keys.
            settings.clear();
            if (dateFormat.isValid())
                settings.setValue(u"NSShortDateFormatString"_s, dateFormat);
            if (timeFormat.isValid())
                settings.setValue(u"NSTimeFormatString"_s, timeFormat);
        }
        const auto date = tz::Date::make(1796400189); // 2026-12-04 16:03:09 UTC
        const QString result = tz::filenameLegalDateTime(*date);
        QCOMPARE(result, text);
        // Whatever the formats, no '/' or ':' may survive.
        QVERIFY(!result.contains(u'/') && !result.contains(u':'));
    }

    void outOfRangeIsNull()
    {
        // A NaN instant gives a null string.
        QVERIFY(tz::filenameLegalDateTime(tz::Date(std::numeric_limits<double>::quiet_NaN())).isNull());
    }

private:
    QTemporaryDir _settingsDir;
};

QTEST_GUILESS_MAIN(TestFilenameLegalDate)
#include "tst_TzNSDateFilenameLegalDate.moc"
