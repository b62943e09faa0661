/*
 * Only assembles text: the database makes the random choice, so equal arguments give equal
 * strings.
 */
#include "bank/QuestionQuery.h"

#include "framework/ui/Format.h"

std::string questionQuery(const std::string& tableName, int level, int language)
{
    return "select * from " + tableName + " where level =" + vorn::format("%i", level) +
           " and language = " + vorn::format("%i", language) + " order by random() limit 1";
}
