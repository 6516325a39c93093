// A namespace-scope QString: its constructor runs before main().
#include <QString>

const QString namespaceScopeString = QStringLiteral("built at start-up");

QString readNamespaceScopeString()
{
    return namespaceScopeString;
}
