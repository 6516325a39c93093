/// A notification: its name, its sender (compared by identity) and optional user information. \file
#pragma once

#include <tzkit/tzkit_system_export.h>

#include <tzkit/Foundation/Dictionary.h>

#include <QMetaType>
#include <QString>

namespace tz {

struct TZKIT_SYSTEM_EXPORT Notification
{
    QString name;
    Id object;
    DictionaryPtr userInfo;
};

} // namespace tz

Q_DECLARE_METATYPE(tz::Notification)
