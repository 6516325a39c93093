/*
 * Free functions that forward to the standard UserDefaults object, or to its static domain
 * functions. Only kindOfClassForKey adds logic: it filters a stored value by class and logs a
 * mismatch.
 */
#include <tzkit/Foundation_Additions/NSUserDefaults/TzNSUserDefaultsAdditions.h>

#include <tzkit/Foundation/LogLine.h>

namespace tz::defaults {

Id objectForKey(const QString& key)
{
    // Each call fetches the standard instance anew rather than keeping a reference to it.
    return UserDefaults::standardUserDefaults().objectForKey(key);
}

Id kindOfClassForKey(const QString& className, const QString& key)
{
    const Id value = objectForKey(key);
    if (!value)
        return {};
    // The class test accepts subclasses, so only a value outside the named class's kind reaches
    // the log line.
    if (isKindOfClass(value, className))
        return value;
    TZ_LOG_LINE("+[NSUserDefaults(TzNSUserDefaultsAdditions) kindOfClass:forKey:]", "result is %@, expecting: %@",
                value->className(), className);
    return {};
}

bool setObjectForKey(const Id& value, const QString& key)
{
    return UserDefaults::standardUserDefaults().setObjectForKey(value, key);
}

void removeObjectForKey(const QString& key)
{
    UserDefaults::standardUserDefaults().removeObjectForKey(key);
}

bool synchronize()
{
    return UserDefaults::standardUserDefaults().synchronize();
}

void registerDefaults(const DictionaryPtr& defaults)
{
    UserDefaults::standardUserDefaults().registerDefaults(defaults);
}

DictionaryPtr persistentDomainForName(const QString& domain)
{
    // The persistent-domain functions are static on UserDefaults and do not go through the
    // standard instance.
    return UserDefaults::persistentDomainForName(domain);
}

void removePersistentDomainForName(const QString& domain)
{
    UserDefaults::removePersistentDomainForName(domain);
}

} // namespace tz::defaults
