// Hand-written data files: what JSON lets slip through silently is refused, and
// the refusal says where in the file it is.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/StrictJson.h"

using namespace qm;

namespace {

TEST(StrictJson, RefusesWhatWouldSlipThroughAndSaysWhere)
{
    const struct {
        const char* name;
        std::string text;
        const char* where;
        const char* message;
    } cases[] = {
        {"a key twice", R"({"a": {"b": 1, "b": 2}})", "a/b", "the key \"b\" is given twice"},
        {"a key twice in a list item", R"({"list": [{}, {"k": 1, "k": 1}]})", "list/1/k", "given twice"},
        {"nesting too deep", std::string(70, '[') + std::string(70, ']'), "", "nesting deeper than 64"},
        // Found by fuzzing: the parser throws its own out-of-range error for these.
        {"a number past any double", R"({"p": [1, 2, 1e400]})", "p/2", "a number too big for any field"},
        {"a negative one", R"({"p": -7755e755})", "p", "a number too big for any field"},
        {"broken in a list", R"({"p": [1, }})", "p/1", "not valid JSON"},
        {"too big", std::string(MAX_JSON_BYTES + 1, ' '), "", "MiB are read"},
    };
    for (const auto& c : cases) {
        try {
            ParseStrictJson(c.text);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const JsonError& e) {
            EXPECT_EQ(e.where.rfind(c.where, 0), 0u) << c.name << ": at " << e.where;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
        std::string why;
        EXPECT_TRUE(ParseStrictJsonOrDiscarded(c.text, &why).is_discarded()) << c.name;
        EXPECT_NE(why.find(c.message), std::string::npos) << c.name << ": " << why;
    }
    EXPECT_EQ(ParseStrictJsonOrDiscarded(R"({"a": [1, 2.5, "x"]})")["a"][1], 2.5);
}

} // namespace
