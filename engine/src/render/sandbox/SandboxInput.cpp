// The sandbox's key query.
#include "engine/render/SandboxInput.h"

#include "engine/Resets.h"

namespace engine {
namespace {
// Keeps one process-wide key query, which setKeyQuery replaces and the registered reset clears.
// While none is set, held answers false for every key.
SandboxInput::KeyQuery& query() {
    static SandboxInput::KeyQuery q;
    return q;
}
[[maybe_unused]] const bool g_reset = Resets::add([] { query() = nullptr; });
}  // namespace

void SandboxInput::setKeyQuery(KeyQuery q) {
    query() = std::move(q);
}

bool SandboxInput::held(std::string_view key) {
    return query() && query()(key);
}

}  // namespace engine
