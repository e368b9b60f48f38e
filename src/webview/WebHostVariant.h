#pragma once

namespace vanrik {

// The two hosts of the web client: they differ in the page names they serve and the addresses they let through.
// Any: a request whose host is not known (the shared profile's handler serves both hosts' page names).
enum class WebHostVariant { Preview, Hosted, Any };

} // namespace vanrik
