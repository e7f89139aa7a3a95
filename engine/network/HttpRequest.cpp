/*
 * Creates autoreleased requests and turns the request type into its method name.
 */
#include "engine/network/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() { return makeAutoreleased<HttpRequest>(); }

const char* HttpRequest::getMethodName() const { return type_ == Type::Post ? "POST" : "GET"; }

} // namespace engine
