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
    EXPECT_EQ(doc.text(), "[A]\r\nx=3\r\n;x=comment\r\nY=a=b\r\nw=2\r\n\r\n"
                          "[b]\r\nz=\r\nnew=4\r\n\r\n"
                          "[C]\r\nc=5\r\n\r\n");
    EXPECT_EQ(IniDocument::parse(doc.text()).text(), doc.text());
}

// Removing a key takes every entry of it (a repeated one would otherwise
// become the one read), leaves comments and other sections alone, and the
// lookups of the remaining keys still find their lines.
TEST(IniDocumentTest, RemovesEveryEntryOfAKey)
{
    IniDocument doc = IniDocument::parse("[A]\nx=1\n;x=comment\ny=2\nX=3\nz=4\n[B]\nx=5\n");
    doc.removeKey("a", "x");
    EXPECT_FALSE(doc.hasKey("A", "x"));
    EXPECT_EQ(doc.readString("A", "z", "-"), "4");
    doc.writeString("A", "y", "6");
    doc.removeKey("A", "absent");
    doc.removeKey("C", "x");
    EXPECT_EQ(doc.text(), "[A]\r\n;x=comment\r\ny=6\r\nz=4\r\n\r\n[B]\r\nx=5\r\n\r\n");
}

}  // namespace
}  // namespace kellerix
