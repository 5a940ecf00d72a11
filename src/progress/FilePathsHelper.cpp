/*
 * Returns the engine's persistent data folder as it is.
 */
#include "progress/FilePathsHelper.h"

#include "engine/core/Files.h"

namespace game {

std::string FilePathsHelper::GetAndroidFilesDirectoryPath() { return engine::Files::persistentDataDir(); }

} // namespace game
