-- Shared summary for the load-test scripts: throughput and latency percentiles in ms.
function done(summary, latency, requests)
  local seconds = summary.duration / 1e6
  io.write(string.format("requests/s: %.0f\n", summary.requests / seconds))
  for _, p in ipairs({ 50, 90, 99, 99.9 }) do
    io.write(string.format("p%-5s %.3f ms\n", tostring(p), latency:percentile(p) / 1000))
  end
  local e = summary.errors
  -- What the client got an answer for; a 503 is a login the game drops.
  io.write(string.format("answered 2xx/s: %.0f\n", (summary.requests - e.status) / seconds))
  io.write(string.format("errors: connect %d, read %d, write %d, status %d, timeout %d\n",
    e.connect, e.read, e.write, e.status, e.timeout))
end
