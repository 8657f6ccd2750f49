// Map names in the outputs: CSV fields, Markdown cells and picture file names.
#include "tools/eval/OutputNames.h"

#include <gtest/gtest.h>

// Spreadsheets may run a field that starts with one of these signs, so an apostrophe goes in
// front. Quoting comes after that, which puts the apostrophe inside the quotes for "=a,b".
TEST(OutputNames, CsvFieldsAreQuotedAndNeverStartAFormula) {
    const struct {
        std::string Name, Field;
    } cases[] = {
        {"map1", "map1"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=1+2", "'=1+2"},
        {"+1", "'+1"},
        {"-1", "'-1"},
        {"@sum", "'@sum"},
        {"=a,b", "\"'=a,b\""},
        {"x=1", "x=1"},
        {"\xff\xfe", "\xff\xfe"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvField(c.Name), c.Field) << c.Name;
    }
}

TEST(OutputNames, MarkdownCellsEscapeBarsAndLineBreaks) {
    EXPECT_EQ(MarkdownCell("a|b"), "a\\|b");
    EXPECT_EQ(MarkdownCell("one\ntwo\r\nthree"), "one<br>two<br>three");
    EXPECT_EQ(MarkdownCell("plain"), "plain");
}

// Names are handed out in order, each taking the first free suffix from 2 up. The second "m" gets
// fix-m-2.png, so the map really called "m-2" becomes fix-m-2-2.png and the last "m" moves on to
// 3.
TEST(OutputNames, PictureNamesAreUniqueAndNeverTheAllMapsPicture) {
    const std::vector<std::string> names = PictureFileNames({"m", "all", "m", "m-2", "m"});
    EXPECT_EQ(names, (std::vector<std::string>{"fix-m.png", "fix-all-2.png", "fix-m-2.png",
                                               "fix-m-2-2.png", "fix-m-3.png"}));
}
