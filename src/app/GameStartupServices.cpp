#include "app/StartupServices.h"

namespace game {

// The game's own wiring of the startup sequence. Each subsystem adds its manager here as it
// is built; until then its step completes at once.
class GameStartupServices final : public StartupServices {};

std::unique_ptr<StartupServices> MakeGameStartupServices() { return std::make_unique<GameStartupServices>(); }

} // namespace game
