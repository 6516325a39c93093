/*
 * Tests the copying set operations on sets of one-letter strings. The expected strings assume
 * allObjects lists members in the order they were first added, with the receiver's members first.
 * An operation that would leave the members unchanged returns the receiver pointer itself.
 */
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSCollection/TzNSSetAdditions.h>

#include <QTest>

using namespace tz;
using namespace Qt::StringLiterals;

class tst_TzNSSetAdditions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void operations();
    void unchangedResultsAreTheReceiver();
};

namespace {

// One string per character, so "abc" becomes a set of "a", "b" and "c". A repeated character would
// give one member.
SetPtr letters(const QString& text)
{
    QList<Id> objects;
    for (const QChar c : text)
        objects.append(str(QString(c)));
    return Set::make(objects);
}

// Joins the members in allObjects order, so comparing strings checks both membership and order.
QString lettersOf(const SetPtr& set)
{
    QString text;
    for (const Id& o : set->allObjects())
        text += textOf(o);
    return text;
}

} // namespace

void tst_TzNSSetAdditions::operations()
{
    const auto abc = letters(u"abc"_s);
    // The result keeps the receiver's order, "bc", not the argument's, "cb".
    QCOMPARE(lettersOf(setByIntersectionWithSet(abc, letters(u"dcb"_s))), u"bc"_s);
    QCOMPARE(lettersOf(setBySubtractingSet(abc, letters(u"bz"_s))), u"ac"_s);
    QCOMPARE(lettersOf(setByUnionWithSet(abc, letters(u"dca"_s))), u"abcd"_s);
    QCOMPARE(lettersOf(setByAddingObject(abc, str(u"z"_s))), u"abcz"_s);
    QCOMPARE(lettersOf(setByRemovingObject(abc, str(u"b"_s))), u"ac"_s);
    QCOMPARE(setByIntersectionWithSet(abc, Set::make())->count(), 0);
    // The receiver is unchanged after all the operations above.
    QCOMPARE(lettersOf(abc), u"abc"_s); // untouched
}

void tst_TzNSSetAdditions::unchangedResultsAreTheReceiver()
{
    const auto abc = letters(u"abc"_s);
    // Intersecting with a superset, "cbaz", changes nothing, so the receiver itself comes back.
    QCOMPARE(setByIntersectionWithSet(abc, letters(u"cbaz"_s)), abc);
    QCOMPARE(setBySubtractingSet(abc, letters(u"xy"_s)), abc);
    QCOMPARE(setBySubtractingSet(abc, nullptr), abc);
    QCOMPARE(setByUnionWithSet(abc, letters(u"ba"_s)), abc);
    QCOMPARE(setByAddingObject(abc, str(u"a"_s)), abc);
    // Adding a null Id changes nothing and returns the receiver.
    QCOMPARE(setByAddingObject(abc, Id()), abc);
    QCOMPARE(setByRemovingObject(abc, str(u"q"_s)), abc);
    // A null receiver gives a null set even with a non-empty argument.
    QCOMPARE(setByUnionWithSet(nullptr, abc), SetPtr());
}

QTEST_APPLESS_MAIN(tst_TzNSSetAdditions)
#include "tst_TzNSSetAdditions.moc"
