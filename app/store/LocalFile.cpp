/*
 * Builds the database file's full path from the documents folder.
 */
#include "app/store/LocalFile.h"

#include "app/ui/Utility.h"

namespace LocalFile {

std::string path() {
  return Utility::documentDirectory() + "/" + std::string(kName);
}

}  // namespace LocalFile
