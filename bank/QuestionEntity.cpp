/*
 * Supplies the table description as constants built during static initialization, and makes
 * records by allocating without exceptions, then passing the pointer and the init step to
 * finishCreate.
 */
#include "bank/QuestionEntity.h"

#include "bank/Columns.h"

const std::string QuestionEntity::tableName = "question";
const std::string QuestionEntity::dbFile = "db";
// The last column has no comma after it because it ends the list; a column appended here needs one
// before it.
const std::string QuestionEntity::sqlCreateTable =
    std::string(columns::level) + " nvarchar(5)," + columns::question + " nvarchar(2000) ," +
    columns::a + " nvarchar(500)," + columns::b + " nvarchar(500)," + columns::c +
    " nvarchar(500)," + columns::d + " nvarchar(500)," + columns::trueAns + " nvarchar(1)," +
    columns::catagory + " nvarchar(500)," + columns::language + " nvarchar(5)" + " ";
const std::string QuestionEntity::sqlScriptFile = "db";

QuestionEntity* QuestionEntity::create()
{
    return engine::finishCreate(new (std::nothrow) QuestionEntity(),
                                [](QuestionEntity* entity) { return entity->init(); });
}

bool QuestionEntity::init() { return BaseEntity::init(); }
