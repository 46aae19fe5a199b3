-- Logins of random users with the right password: one argon2id verification each.
dofile(os.getenv("BENCH_DIR") .. "/report.lua")
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"

function request()
  local body = "userName=user" .. math.random(1, 10000) .. "&userPass=benchpass&member=1&userScore=0"
  return wrk.format(nil, nil, nil, body)
end
