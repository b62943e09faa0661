/*
 * Ties the inherited load and save, digest included, to one fixed file name.
 */
#include "framework/storage/ListGameStorage.h"

void ListGameStorage::init()
{
    if (!readDataFromFile(kFileName)) saveDataToFile(kFileName);
}

bool ListGameStorage::save() { return saveDataToFile(kFileName); }
