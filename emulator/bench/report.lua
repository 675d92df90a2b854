-- wrk report as one line of JSON: requests per second, p50 and p99 latency in microseconds, errors.
done = function(summary, latency, _requests)
  local e = summary.errors
  io.write(string.format(
    '{"rps":%.1f,"p50us":%d,"p99us":%d,"requests":%d,"errors":%d}\n',
    summary.requests / (summary.duration / 1e6),
    latency:percentile(50), latency:percentile(99), summary.requests,
    e.connect + e.read + e.write + e.status + e.timeout))
end
