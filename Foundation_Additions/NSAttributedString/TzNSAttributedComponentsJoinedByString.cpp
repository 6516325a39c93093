/*
 * Joins the components by appending each one to a single MutableAttributedString, with the
 * separator put before every component except the first. The QString overload wraps the separator
 * in an AttributedString with no attributes.
 */
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSAttributedComponentsJoinedByString.h>

namespace tz {

AttributedString attributedComponentsJoinedByString(const QList<AttributedString>& components,
                                                    const AttributedString& separator)
{
    MutableAttributedString joined;
    for (qsizetype i = 0; i < components.size(); ++i) {
        if (i > 0)
            joined.appendAttributedString(separator);
        joined.appendAttributedString(components[i]);
    }
    return joined;
}

AttributedString attributedComponentsJoinedByString(const QList<AttributedString>& components, const QString& separator)
{
    return attributedComponentsJoinedByString(components, AttributedString(separator));
}

} // namespace tz
