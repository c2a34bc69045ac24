// The two forms of a name list, searching in opposite directions.
#include "scalewise/NameLists.h"

#include <gtest/gtest.h>

TEST(NameLists, SingleAndListFormsAndIgnore)
{
    struct Case {
        const char *list;
        const char *name;
        bool names, ignores;
    };
    // clang-format off
    const Case cases[] = {
        // Single form: the name must occur in the text.
        {"PbOK", "PbOK", true, true},
        {"PbOK", "Pb", true, true},
        {"PbOK", "OK", true, true},
        {"PbOK", "PbOKay", false, false},
        {"pbok", "PbOK", true, true}, // letter case ignored
        // List form: an entry must occur in the name; the text after the last line end is no entry.
        {"Bvl\n", "BvlContact", true, true},
        {"Bvl\n", "Bvl", true, true},
        {"Bvl\n", "PbOK", false, false},
        {"BvlContact\nPbOK", "BvlContact", true, true},
        {"BvlContact\nPbOK", "PbOK", false, true}, // Ignore: the name occurs in the text
        {"BvlContact\nPbOK", "Pb", false, true},
        {"BvlContact\nPbOK", "PbOKay", false, false},
        {"BvlContact\nPbOK\n", "PbOK", true, true},
        {"Bvl\nPbOK\n", "PbOKay", true, true},
        {"Bvl\nPbOK\n", "BvlWebSite", true, true},
        {"Bvl\nPbOK\n", "Pb", false, true},
        {"Bvl\nPbOK\n", "LblBanner", false, false},
        // A line end other than the platform's (LF) does not split: a CR list reads as the single
        // form, and the entries of a CR LF list keep their CR, so they occur in no name.
        {"BvlContact\rPbOK", "Pb", true, true},
        {"BvlContact\rPbOK", "BvlWebSite", false, false},
        {"BvlContact\r\nPbOK\r\n", "PbOK", false, true},
        // Empty texts and entries name nothing.
        {"", "PbOK", false, false},
        {"\n\nPbOK\n", "LblBanner", false, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        EXPECT_EQ(namelist::Names(c.list, c.name), c.names) << '"' << c.list << "\" names " << c.name;
        EXPECT_EQ(namelist::Ignores(c.list, c.name), c.ignores) << '"' << c.list << "\" ignores " << c.name;
    }
}
