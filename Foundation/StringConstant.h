/// A string constant for namespace scope: UTF-16 text fixed at compile time, so it runs no code at
/// start-up, and read as a QString that refers to that text, as QStringLiteral's does, without a copy.
///
///   inline constexpr tz::StringConstant modelKey = u"MODEL"; \file
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>

namespace tz {

class StringConstant
{
public:
    template <std::size_t N>
    consteval StringConstant(const char16_t (&text)[N]) noexcept : _text(text, qsizetype(N - 1))
    {
    }

    operator QString() const { return QString::fromRawData(_text.data(), _text.size()); }
    [[nodiscard]] constexpr QStringView view() const noexcept { return _text; }

private:
    QStringView _text;
};

} // namespace tz
