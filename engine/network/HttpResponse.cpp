/*
 * Builds responses that hold their request through a RefPtr and leaves their release to the
 * autorelease pool.
 */
#include "engine/network/HttpResponse.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {}

HttpResponse::~HttpResponse() = default;

HttpResponse* HttpResponse::create(HttpRequest* request) {
    auto* response = new HttpResponse(request);
    response->autorelease();
    return response;
}

} // namespace engine
