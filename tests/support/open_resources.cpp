#include "open_resources.h"

#include "sim.h"

namespace scene {

OpenResources OpenResources::Now() { return {sim::OpenHandleCount(), sim::MappedViewCount()}; }

void PrintTo(const OpenResources& open, std::ostream* out) {
  *out << open.handles << " handles, " << open.views << " views";
}

}  // namespace scene
