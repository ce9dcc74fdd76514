#pragma once
// Help-context numbers of the program's windows, tool bars and menu items,
// and the page of our help archive each number opens (there is no compiled
// help file: F1 opens the help window at that page).
#include <QString>

#include <vector>

namespace orv {

// A named part of a window and its number.
struct THelpContextPart {
    const char* name;
    int context;
};

// What a window of that class gets when it is first activated: a number for
// the window itself (0: none) and numbers for its parts, found by name.
struct TWindowHelpContexts {
    int window = 0;
    std::vector<THelpContextPart> parts;
    // Part classes (a settings page's class) and their numbers.
    std::vector<THelpContextPart> partClasses;
    // The main menu gets the menu-item numbers too.
    bool menu = false;
};
// `className` without its namespace; nothing known gives an empty record.
TWindowHelpContexts WindowHelpContexts(const QString& className);

// A menu item's number by its name (any case): the main table wins over the
// print table; a name in neither keeps `current`.
int MenuItemHelpContext(const QString& itemName, int current);

struct THelpTopic {
    QString archive;
    QString page;
    QString bookmark;
    bool valid() const { return !archive.isEmpty(); }
};
// The page a number opens; numbers without a page give an empty topic.
THelpTopic HelpTopicOfContext(int context);

} // namespace orv
