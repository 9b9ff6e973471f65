#include "vynsettingkeys.h"

using Kind = VynSettingKeys::Kind;

const std::vector<VynSettingKeys::Key>& VynSettingKeys::windowOptions()
{
    static const std::vector<Key> keys{
        {"url", Kind::Text},
        {"x", Kind::Number},
        {"y", Kind::Number},
        {"width", Kind::Number},
        {"w", Kind::Number},
        {"height", Kind::Number},
        {"h", Kind::Number},
        {"state", Kind::Text},
        {"title", Kind::Text},
        {"type", Kind::Text},
        {"escToClose", Kind::Boolean},
        {"managedCloseEvent", Kind::Boolean},
        {"allowHistory", Kind::Boolean},
        {"allowContextMenu", Kind::Boolean},
        {"allowDeveloperTools", Kind::Boolean},
        {"allowNavigation", Kind::Boolean},
        {"allowPageDrop", Kind::Boolean},
        {"allowTopNavigation", Kind::Boolean},
        {"polyfills", Kind::Boolean},
        {"stateName", Kind::Text},
    };
    return keys;
}

const std::vector<VynSettingKeys::Key>& VynSettingKeys::all()
{
    static const std::vector<Key> keys = [] {
        // Start-up and the application object, then the main window's option record.
        std::vector<Key> all{
            {"applicationId", Kind::Text},
            {"applicationName", Kind::Text},
            {"organizationDomain", Kind::Text},
            {"organizationName", Kind::Text},
            {"vynResources", Kind::List},
            {"applicationLogoPath", Kind::Text},
            {"applicationEntryPoint", Kind::Text},
            {"fileToOpen", Kind::Text},
            {"urlToOpen", Kind::Text},
            {"urlSchemes", Kind::StringList},
            {"arguments", Kind::StringList},
            {"trustedOrigins", Kind::Any},
            {"singleInstance", Kind::Boolean},
            {"developerMode", Kind::Boolean},
            {"watchFiles", Kind::Boolean},
            {"colorScheme", Kind::Text},
            {"logFile", Kind::Text},
        };
        all.insert(all.end(), windowOptions().cbegin(), windowOptions().cend());
        return all;
    }();
    return keys;
}

QString VynSettingKeys::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return QStringLiteral("text");
    case Kind::Boolean:
        return QStringLiteral("boolean");
    case Kind::Number:
        return QStringLiteral("number");
    case Kind::List:
        return QStringLiteral("list");
    case Kind::StringList:
        return QStringLiteral("string list");
    case Kind::Any:
        return QStringLiteral("any");
    }
    return QString();
}
