#pragma once

namespace vanrik {

// Singleton: one per root container. Scoped: one per scope (the root answers from its root scope).
// Transient: a new instance on every resolve.
enum class ServiceLifetime { Singleton, Scoped, Transient };

} // namespace vanrik
