/*
 * Builds the SQL for a random draw and seeds SQLite's process-wide generator, so seed before the
 * draws that must repeat.
 */
#include "bank/QuestionQuery.h"

#include <sqlite3.h>

#include "engine/base/Log.h"
#include "framework/ui/Format.h"

std::string questionQuery(const std::string& tableName, int level, int language)
{
    // Matching rows are sorted by random values and the first is kept; no match gives no row.
    return "select * from " + tableName + " where level =" + vorn::format("%i", level) +
           " and language = " + vorn::format("%i", language) + " order by random() limit 1";
}

bool seedQuestionDraws(std::uint32_t seed)
{
    // Seeding is tried only once SQLite has initialised.
    if (sqlite3_initialize() == SQLITE_OK &&
        sqlite3_test_control(SQLITE_TESTCTRL_PRNG_SEED, static_cast<int>(seed), nullptr) == SQLITE_OK) {
        return true;
    }
    engine::log("QuestionQuery: cannot seed the question bank's random(); its draws are not reproducible");
    return false;
}
