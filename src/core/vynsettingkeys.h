#pragma once

#include <QString>

#include <vector>

// The one list of keys that launch settings may hold, with the kind of value each is read as:
// the keys of start-up and of the main window's option record (window, web view, web page). An
// application manifest (vyn.json, VynAppManifest) has keys of its own and becomes these. The host
// names the closest of them for an unknown key and says what a value of another kind is taken as;
// `vyn --api-json` lists them.
class VynSettingKeys
{
public:
    enum class Kind {
        Text,        // numbers and booleans become their text
        Boolean,     // a string is false when "", "0" or "false" (any case), true otherwise
        Number,      // a number, or text that reads as one
        List,        // a list, each element as text; anything else gives an empty list
        StringList,  // a list, or a single string as a list of one
        Any,         // read by its own rules
    };

    struct Key
    {
        const char* name;
        Kind kind;
    };

    static const std::vector<Key>& all();
    // The keys of the main window's option record (window, web view, web page), the last of all().
    static const std::vector<Key>& windowOptions();
    // "text", "boolean", "number", "list", "string list" or "any".
    static QString kindName(Kind kind);
};
