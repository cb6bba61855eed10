#include "model/ini_document.h"

#include <gtest/gtest.h>

namespace kellerix {
namespace {

TEST(IniDocumentTest, ReadsEntriesAndWritesThemBackInPlace)
{
    IniDocument doc = IniDocument::parse("orphan=1\n[A]\r\n  x = 1 \r\n\r\n;x=comment\r\nY=a=b\r\n[b]\nz=\n[a]\nw=2\n");
    EXPECT_EQ(doc.readString("a", "X", "-"), "1");
    EXPECT_EQ(doc.readString("A", "y", "-"), "a=b");
    EXPECT_EQ(doc.readString("A", "w", "-"), "2");  // a repeated header continues its section
    EXPECT_EQ(doc.readString("B", "z", "-"), "");
    EXPECT_EQ(doc.readString("B", "orphan", "-"), "-");
    EXPECT_EQ(doc.readString("C", "z", "-"), "-");
    EXPECT_TRUE(doc.hasKey("b", "Z"));
    EXPECT_FALSE(doc.hasKey("a", ";x"));

    doc.writeString("a", "x", "3");
    doc.writeString("B", "new", "4");
    doc.writeString("C", "c", "5");
    EXPECT_EQ(doc.text(),
              "[A]\r\nx=3\r\n;x=comment\r\nY=a=b\r\nw=2\r\n\r\n"
              "[b]\r\nz=\r\nnew=4\r\n\r\n"
              "[C]\r\nc=5\r\n\r\n");
    EXPECT_EQ(IniDocument::parse(doc.text()).text(), doc.text());
}

}  // namespace
}  // namespace kellerix
