/*
 * Checks the text that the XML serializer writes, that records survive being written and read
 * back, and which input is accepted or refused. Failures are expected to show as an empty string
 * or a null pointer together with a logged error, so the failure tests look at both the result and
 * the captured log. The sample records come from shared test helpers, and whole records are
 * compared through their dumped text.
 */
#include "platform/XmlSerializer.h"
#include "tests/platform/TestRecords.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Ostra::XmlSerializer;
using namespace KelTest;

// An empty string is written as an empty element, while the unset next member leaves no element at
// all. The text ends without a line break.
TEST(XmlSerializer, WritesTheRuntimeLayout) {
    TestChild child;
    child.id = 3;
    child.name = "";
    child.mood = Mood::Sleepy;
    EXPECT_EQ(XmlSerializer::Serialize(child),
              "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
              "<TestChild xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
              "  <id>3</id>\n"
              "  <name />\n"
              "  <mood>Sleepy</mood>\n"
              "</TestChild>");

    std::string xml = XmlSerializer::Serialize(MakeSample());
    // The fragments include their indentation and line breaks, so finding one also proves its
    // nesting depth. A null item inside a list is kept as an xsi:nil element, because leaving it
    // out would shift the items after it.
    const char* parts[] = {
        "  <flag>true</flag>\n  <count>-123456</count>\n",
        "  <ratio>0.1</ratio>\n",
        "  <leaf>\n    <objectID>42</objectID>\n    <data>leaf data</data>\n  </leaf>\n",
        "  <children>\n    <TestChild>\n      <id>10</id>\n      <mood>Calm</mood>\n      <next>\n",
        "    <TestChild xsi:nil=\"true\" />\n",
        "  <leaves>\n    <TestLeaf>\n      <objectID>1</objectID>\n      <data>a</data>\n    </TestLeaf>\n",
        "  <names>\n    <string>x</string>\n    <string xsi:nil=\"true\" />\n    <string />\n",
        "  <switches />\n",
        "  <ids>\n    <int>5</int>\n",
        ("<weights>\n    <float>-0</float>\n    <float>1e-45</float>\n    <float>INF</float>\n    "
         "<float>NaN</float>\n"),
        "  <stamps />\n",
    };
    for (const char* part : parts)
        EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
    // A null member is left out entirely instead of being marked as nil.
    EXPECT_EQ(xml.find("<nothing"), std::string::npos);
}

TEST(XmlSerializer, RoundTripsARecord) {
    TestSample sample = MakeSample();
    // Holds what is easily lost on the way: blanks at both ends, characters that need escaping,
    // and a carriage return, which XML readers normally fold into the line feed after it.
    sample.label = "  blanks kept \r\n <&> \"quotes\" ";
    LogCapture log;
    auto read = XmlSerializer::Deserialize<TestSample>(XmlSerializer::Serialize(sample));
    ASSERT_NE(read, nullptr) << log.Dump();
    // Comparing dumps also copes with the NaN among the sample's weights, which is never equal to
    // itself.
    EXPECT_EQ(Dump(*read), Dump(sample));
    // This overload finds the record type by its name at run time and must read the same content
    // as the template.
    auto byName = XmlSerializer::Deserialize("Kel.TestSample", XmlSerializer::Serialize(sample));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(Dump(*byName), Dump(sample));
}

TEST(XmlSerializer, ReadsWhatTheRuntimeAccepts) {
    // Blanks around numbers, enum numbers, booleans as 1/0, unknown elements, any element order.
    auto read =
        XmlSerializer::Deserialize<TestChild>("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<TestChild>\r\n "
                                              " <mood> 7 </mood>\r\n  <extra><a/></extra>\r\n"
                                              "  <id>\r\n 12 </id>\r\n</TestChild>");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->id, 12);
    // The number 7 is the underlying value of Sleepy, so enums can be read by value as well as by
    // name.
    EXPECT_EQ(read->mood, Mood::Sleepy);
    // An element missing from the text leaves the member unset, which differs from the empty
    // string that an empty element stands for.
    EXPECT_FALSE(read->name.has_value());
}

TEST(XmlSerializer, RejectsBadXmlWithALoggedError) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "empty text"},
        {"<TestChild><id>1</id>", "unclosed element"},
        {"<TestLeaf />", "another record's root"},
        {"<TestChild><id>1.5</id></TestChild>", "a fraction for an int"},
        {"<TestChild><id>99999999999</id></TestChild>", "an int out of range"},
        {"<TestChild><mood>Furious</mood></TestChild>", "an unknown enum name"},
        {"<TestChild><next><id>x</id></next></TestChild>", "a bad value in a nested record"},
    };
    // Every case gets a fresh capture, so an error logged by an earlier one cannot satisfy the
    // check. The trace names the failing case.
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(why);
        LogCapture log;
        EXPECT_EQ(XmlSerializer::Deserialize<TestChild>(text), nullptr);
        EXPECT_TRUE(log.Contains(Ostra::LogType::Error, "XmlSerializer")) << log.Dump();
    }
    LogCapture log;
    // An unknown type name has no record to fill, so the error has to name the type that was asked
    // for.
    EXPECT_EQ(XmlSerializer::Deserialize("Kel.Nobody", "<Nobody />"), nullptr);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Error, "Kel.Nobody"));
}

TEST(XmlSerializer, RefusesARecordThatContainsItself) {
    TestChild child;
    child.next = std::make_shared<TestChild>();
    // The nested record points to itself and the root is not part of the cycle, so comparing
    // against the root alone would not detect it.
    child.next->next = child.next;
    LogCapture log;
    EXPECT_EQ(XmlSerializer::Serialize(child), "");
    EXPECT_TRUE(log.Contains(Ostra::LogType::Error, "contains itself"));
    // Breaks the cycle of shared pointers; otherwise the record would keep itself alive after the
    // test.
    child.next->next.reset();
}

} // namespace
