#pragma once

#include <boost/beast/http.hpp>
#include <string>
#include <string_view>
#include <utility>  // before Asio under C++20 (Boost 1.74)

namespace velmora::server {

namespace http = boost::beast::http;
using HttpRequest = http::request<http::string_body>;
using HttpResponse = http::response<http::string_body>;

// A complete reply with its type; the session fills keep-alive and version.
HttpResponse MakeResponse(http::status status, std::string body, std::string_view contentType);
inline HttpResponse TextResponse(http::status status, std::string body) {
    return MakeResponse(status, std::move(body), "text/plain; charset=utf-8");
}

}  // namespace velmora::server
