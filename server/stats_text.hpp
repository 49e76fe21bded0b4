#pragma once
// The server's figures in the Prometheus text exposition format (version 0.0.4), as its
// stats endpoint serves them: gauges of what it holds now, counters of what it has done,
// and every refusal by where it happened and why.

#include <string>

#include "server/server_config.hpp"
#include "server/service.hpp"

namespace manja::server {

std::string prometheus_text(const ServiceStats& stats, const Limits& limits);

}  // namespace manja::server
