/*
 * Tests the id handling and text form of records through QuestionEntity. Each record comes from
 * create() and is filled with setId() and insertValue().
 */
#include <gtest/gtest.h>

#include "bank/QuestionEntity.h"
#include "engine/base/AutoreleasePool.h"

class BaseEntityTest : public ::testing::Test {
protected:
    // The records are never deleted here; clearing the pool releases them after each test.
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(BaseEntityTest, ToStringJoinsEntriesInKeyOrderWithNothingBetween)
{
    QuestionEntity* record = QuestionEntity::create();
    ASSERT_NE(record, nullptr);
    record->setId(1);
    // "a" goes in after the id yet is printed first, so insertion order does not matter.
    record->insertValue("a", "x");
    EXPECT_EQ(record->toString(), "a = xid = 1");
}

TEST_F(BaseEntityTest, SetIdKeepsAnExistingIdAndGetIdReadsTheText)
{
    struct Case {
        const char* stored;  // "id" before setId(7); null for none
        int expected;
    };
    // A stored "12" survives setId(7); only the record without an id takes 7.
    const Case cases[] = {{nullptr, 7}, {"12", 12}, {"", 0}, {"-3", -3}};
    for (const auto& c : cases) {
        QuestionEntity* record = QuestionEntity::create();
        if (c.stored) record->insertValue("id", c.stored);
        record->setId(7);
        EXPECT_EQ(record->getId(), c.expected) << (c.stored ? c.stored : "(none)");
    }
}

TEST_F(BaseEntityTest, GetIdOfARecordWithoutIdIsZero)
{
    QuestionEntity* record = QuestionEntity::create();
    EXPECT_EQ(record->getId(), 0);
    EXPECT_EQ(record->toString(), "");
}
