-- Score uploads for random users of the 10,000, with random scores (about half raise one).
dofile(os.getenv("BENCH_DIR") .. "/report.lua")
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"

function init(args)
  math.randomseed(os.time() + tonumber(tostring({}):sub(8), 16))
end

function request()
  local body = "userName=user" .. math.random(1, 10000) .. "&userScore=" .. math.random(0, 200000)
  return wrk.format(nil, nil, nil, body)
end
