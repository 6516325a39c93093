// Lets object-model values serve as columns of data-driven tests.
#pragma once

#include <tzkit/Foundation/Dictionary.h>
#include <tzkit/Foundation/MetaTypes.h>

#include <QMetaType>

Q_DECLARE_METATYPE(tz::DictionaryPtr)
