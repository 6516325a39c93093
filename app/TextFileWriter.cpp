/*
 * Writes the text as UTF-8 through tz::writeAtomically, returning its result and error text.
 */
#include "app/TextFileWriter.h"

#include <tzkit/Foundation/AtomicWrite.h>

namespace TextFileWriter {

bool writeTextFile(const QString& text, const QString& path, QString* error)
{
    return tz::writeAtomically(text.toUtf8(), path, error);
}

} // namespace TextFileWriter
