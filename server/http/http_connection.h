#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <memory>

#include "server/http/http_hub.h"

namespace server {

// One accepted connection, served without a thread of its own: every wait (for the next request,
// for the rest of a head or body, for the client to take a reply) is an asynchronous one on the
// io threads, bounded by the hub's deadlines. Complete requests run on the hub's workers. An idle
// plain connection holds no buffer at all: it waits for readability, and only then reads.
namespace httpConnection {

// The socket must belong to a strand of its own: its reads, writes and timer never overlap.
std::shared_ptr<HttpSession> plain(boost::asio::ip::tcp::socket socket, HttpHub& hub);
std::shared_ptr<HttpSession> tls(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& context, HttpHub& hub);

}  // namespace httpConnection

}  // namespace server
