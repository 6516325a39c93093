// The details pane's text for one row: the row's information and, for an attached drive,
// its status as read now, each under a heading stamped with the date and time.
#pragma once

#include <tzkit/Foundation/Dictionary.h>
#include <tzkit/Foundation_Additions/NSAttributedString/AttributedString.h>

#include <QColor>
#include <QDateTime>

class QTextDocumentFragment;

namespace DetailsText {

// "yyyy-MM-dd HH:mm:ss ±hhmm" in the moment's own zone or offset, as in "2007-03-01 14:05:09 +0100".
[[nodiscard]] QString dateText(const QDateTime& moment);

// "Device Information \n<date>\n\n" and the formatted INFO; for a row with a DEVICE, then
// "\nDevice Status\n<date>\n\n" and the device's status read now (not the row's STATUS), and
// "\nDevice Path\n" with the info's device path as an iconic path string and "\n" (the same for
// the status's mount point). With a valid missingPathColour the existing part of a path takes
// the reader's text colour and the missing rest that colour, else black and dark red.
[[nodiscard]] tz::AttributedString forRow(const tz::DictionaryPtr& row, const QColor& missingPathColour = {});

// The details as plain text, the one form saved, copied and printed by the command line:
// attachments (the paths' icons) left out, line and paragraph separators as line ends,
// no-break spaces as blanks.
[[nodiscard]] QString plainText(const tz::AttributedString& text);
// The same for what a text view shows of such text (its document, or a selection of it).
[[nodiscard]] QString plainText(const QTextDocumentFragment& shown);

} // namespace DetailsText
