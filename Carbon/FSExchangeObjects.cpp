/*
 * Exchanges the contents of two files while each path keeps its catalogue information.
 * FSExchangeObjectsCompat reads both sides, rejects folders and items on different volumes, and
 * first tries one renameat2 with RENAME_EXCHANGE, then writes each path's saved fields back onto
 * it. When the test hooks skip that step, or it answers fsParameterError, RenamingExchange does
 * the job through two free names. It records an undo for each finished step in an UndoList and, on
 * the first failure, runs them newest first. The hooks are one process-wide value that every call
 * reads and setExchangeTestHooks replaces.
 */
#include <tzkit/Carbon/FSExchangeObjects.h>

#include <tzkit/Carbon/FSCatalogInfo.h>
#include <tzkit/Carbon/FSMoveRename.h>
#include <tzkit/Carbon/FSRefPrivate.h>
#include <tzkit/Carbon/AppleDouble.h>

#include <QList>

#include <cerrno>
#include <cstdio>
#include <functional>

#include <fcntl.h>

namespace tz {

namespace {

// The fields read from each side. readSide also adds fsCatInfoSettableInfo, so an undo of a
// catalogue write has everything it needs to restore the item.
constexpr quint32 exchangeGetMask = 0x1F2F;
// The fields carried from one item onto the other, both after a native exchange and in steps 5 and
// 6 of the renaming path.
constexpr quint32 exchangeSetMask = 0x1F23;

// A function-local static, so the hooks exist on first use and one value is shared by every
// exchange.
ExchangeTestHooks& hooks()
{
    static ExchangeTestHooks current;
    return current;
}

// Swaps two names in one call; the companions then swap their resource forks.
OSErr exchangeNatively(const QString& a, const QString& b)
{
    // The swap is one call, so on failure nothing has moved yet and the errno status can be
    // returned directly.
    if (::renameat2(AT_FDCWD, fsref::encoded(a).constData(), AT_FDCWD, fsref::encoded(b).constData(), RENAME_EXCHANGE)
        != 0)
        return statusOfErrno(errno);
    // If the companions cannot be swapped, a second RENAME_EXCHANGE swaps the names back so each
    // file stays beside its own companion; the outcome of that swap is ignored and fsIoError is
    // returned.
    if (exchangeAppleDoubleCompanions(a, b))
        return fsNoError;
    (void)::renameat2(AT_FDCWD, fsref::encoded(a).constData(), AT_FDCWD, fsref::encoded(b).constData(),
                      RENAME_EXCHANGE);
    return fsIoError;
}

// The steps done so far, undone in reverse order.
class UndoList
{
public:
    void add(std::function<void()> undo) { _steps.append(std::move(undo)); }
    // Takes from the end, so later steps are undone before the earlier steps they built on; each
    // undo runs once and the list ends empty.
    void run()
    {
        while (!_steps.isEmpty())
            _steps.takeLast()();
    }

private:
    QList<std::function<void()>> _steps;
};

// One file of the exchange. `info` is read before anything moves and is both what goes across and
// what an undo restores; `parent` and `name` keep the starting place while `path` follows the
// item.
struct Side
{
    FSRef ref;
    FSCatalogInfo info;
    QString parent;
    QString name;
    QString path; // where the item is now
};

class RenamingExchange
{
public:
    RenamingExchange(Side& source, Side& destination) : _source(source), _destination(destination) {}

    // Example with source /a/x, destination /b/y and free names F1, F2. Step 1 moves /a/x to /a/F1
    // and step 2 moves /b/y to /b/F2. Step 3 moves /a/F1 to /b/F1 and step 4 moves /b/F2 to /a/F2.
    // Steps 5 and 6 write the catalogue fields, step 7 renames /b/F1 to /b/y and step 8 renames
    // /a/F2 to /a/x. With one parent, steps 3 and 4 are skipped.
    OSErr run()
    {
        FSRef sourceParent;
        FSRef destinationParent;
        if (const OSErr status = FSPathMakeRef(_source.parent, &sourceParent); status != fsNoError)
            return status;
        if (const OSErr status = FSPathMakeRef(_destination.parent, &destinationParent); status != fsNoError)
            return status;
        quint32 seed = uniqueNameSeed;
        QString free1;
        QString free2;
        if (const OSErr status = GenerateUniqueHFSUniStr(&seed, sourceParent, destinationParent, &free1);
            status != fsNoError)
            return status;
        // The seed has already moved past the first name, so the second name always differs from
        // it.
        if (const OSErr status = GenerateUniqueHFSUniStr(&seed, sourceParent, destinationParent, &free2);
            status != fsNoError)
            return status;

        const bool parentsDiffer = _source.parent != _destination.parent;
        OSErr status = move(1, _source, fsref::childPath(_source.parent, free1));
        if (status == fsNoError)
            status = move(2, _destination, fsref::childPath(_destination.parent, free2));
        if (status == fsNoError && parentsDiffer)
            status = move(3, _source, fsref::childPath(_destination.parent, free1));
        if (status == fsNoError && parentsDiffer)
            status = move(4, _destination, fsref::childPath(_source.parent, free2));
        if (status == fsNoError)
            status = writeInfo(5, _source, _destination.info);
        if (status == fsNoError)
            status = writeInfo(6, _destination, _source.info);
        if (status == fsNoError)
            status = move(7, _source, fsref::childPath(_destination.parent, _destination.name));
        if (status == fsNoError)
            status = move(8, _destination, fsref::childPath(_source.parent, _source.name));
        // Any failed step runs the recorded undos. Undos that fail themselves are ignored, so an
        // item can be left under a free name.
        if (status != fsNoError)
            _undo.run();
        return status;
    }

private:
    // Step numbers follow the order in run(); an injected failure returns before the step does
    // anything.
    static OSErr injected(int step) { return hooks().failAtStep == step ? hooks().failStatus : fsNoError; }

    OSErr move(int step, Side& side, const QString& to)
    {
        if (const OSErr status = injected(step); status != fsNoError)
            return status;
        const QString from = side.path;
        if (const OSErr status = moveItemWithCompanion(from, to); status != fsNoError)
            return status;
        side.path = to;
        // Captures the Side by reference, since it lives in FSExchangeObjectsCompat beyond this
        // object. The undo moves the item from wherever it is at undo time and updates `path` only
        // when that works, so older undos see the real place.
        _undo.add([&side, from] {
            if (moveItemWithCompanion(side.path, from) == fsNoError)
                side.path = from;
        });
        return fsNoError;
    }

    // The other side's catalogue information onto this side's item; undone with the full mask.
    OSErr writeInfo(int step, Side& side, const FSCatalogInfo& info)
    {
        if (const OSErr status = injected(step); status != fsNoError)
            return status;
        FSRef here;
        if (const OSErr status = FSPathMakeRef(side.path, &here); status != fsNoError)
            return status;
        // Registered before the write, so a write that fails partway is also restored with the
        // side's own original fields.
        _undo.add([&side] {
            FSRef now;
            if (FSPathMakeRef(side.path, &now) == fsNoError)
                (void)FSSetCatalogInfo(now, fsCatInfoSettableInfo, side.info);
        });
        return FSSetCatalogInfo(here, exchangeSetMask, info);
    }

    Side& _source;
    Side& _destination;
    UndoList _undo;
};

// Fills a Side from the reference; parent and name come from the path as it was given.
OSErr readSide(const FSRef& ref, Side* side)
{
    side->ref = ref;
    if (const OSErr status = FSGetCatalogInfo(ref, exchangeGetMask | fsCatInfoSettableInfo, &side->info);
        status != fsNoError)
        return status;
    side->parent = fsref::parentPath(ref.path);
    side->name = fsref::lastComponent(ref.path);
    side->path = ref.path;
    return fsNoError;
}

} // namespace

void setExchangeTestHooks(const ExchangeTestHooks& newHooks)
{
    hooks() = newHooks;
}

OSErr FSExchangeObjectsCompat(const FSRef& sourceRef, const FSRef& destRef, FSRef* newSourceRef, FSRef* newDestRef)
{
    if (!newSourceRef || !newDestRef)
        return fsParameterError;
    *newSourceRef = sourceRef;
    *newDestRef = destRef;

    Side source;
    Side destination;
    if (const OSErr status = readSide(sourceRef, &source); status != fsNoError)
        return status;
    if (const OSErr status = readSide(destRef, &destination); status != fsNoError)
        return status;
    // Both the catalogue volume and the device of the references must match.
    if (source.info.volume != destination.info.volume || sourceRef.device != destRef.device)
        return fsDifferentVolumes;
    if ((source.info.nodeFlags | destination.info.nodeFlags) & fsNodeIsDirectoryMask)
        return fsIsAFolder;
    // Identical references succeed without changing anything, but only after the checks above.
    if (sourceRef == destRef)
        return fsNoError;

    // Starts as fsParameterError so that, without a native attempt, the renaming path below is
    // taken.
    OSErr status = fsParameterError;
    bool native = false;
    if (!hooks().skipNative) {
        status = exchangeNatively(source.path, destination.path);
        // Each name keeps its catalogue information, as the renaming path leaves it.
        native = status == fsNoError;
        // After the swap, each path holds the other file's data along with whatever fields
        // travelled with it. Writing each path's saved fields back keeps them with the name; these
        // results are ignored.
        if (native) {
            FSRef atSource;
            FSRef atDestination;
            if (FSPathMakeRef(source.path, &atSource) == fsNoError
                && FSPathMakeRef(destination.path, &atDestination) == fsNoError) {
                (void)FSSetCatalogInfo(atSource, exchangeSetMask, source.info);
                (void)FSSetCatalogInfo(atDestination, exchangeSetMask, destination.info);
            }
        }
    }
    // Any native failure other than fsParameterError is returned as it is, without trying the
    // renaming path.
    if (!native && (hooks().skipNative || status == fsParameterError)) {
        // EINVAL: this file system cannot exchange natively.
        status = RenamingExchange(source, destination).run();
    }
    if (status != fsNoError)
        return status;
    *newSourceRef = FSRef{destRef.path, sourceRef.device, sourceRef.node};
    *newDestRef = FSRef{sourceRef.path, destRef.device, destRef.node};
    return fsNoError;
}

} // namespace tz
