/*
 * Checks the defaults of a new session, and that the search query and the area mask are remembered
 * independently.
 */
#include "ui/Session.h"

#include <gtest/gtest.h>

namespace {

TEST(SessionTest, AFreshSessionHoldsTheDefaults)
{
    Session session;
    EXPECT_EQ(session.manualRequestName(), "FILES");
    const SearchQuery query = session.searchQuery();
    EXPECT_EQ(query.text, "");
    EXPECT_EQ(query.areaMask, "");
    EXPECT_FALSE(query.caseSensitive);
    EXPECT_TRUE(query.ignoreExtension);
    EXPECT_TRUE(query.discardFound);
    EXPECT_TRUE(query.discardAfterEnd);
}

// "Goto Area..." keeps its mask and leaves the rest of the query.
TEST(SessionTest, TheAreaMaskIsKeptApart)
{
    Session session;
    SearchQuery query;
    query.text = "*zip*";
    query.caseSensitive = true;
    // This query's own mask is empty, so it is kept first; the mask set afterwards must show up in
    // searchQuery() without disturbing text or case.
    session.keepSearchQuery(query);
    session.keepAreaMask("Ut*");
    EXPECT_EQ(session.searchQuery().text, "*zip*");
    EXPECT_EQ(session.searchQuery().areaMask, "Ut*");
    EXPECT_TRUE(session.searchQuery().caseSensitive);
}

} // namespace
