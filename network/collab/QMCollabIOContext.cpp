/*
 * Keeps one Asio context, made on first use, and runs its handlers on the caller's thread.
 */
#include "QMCollabIOContext.h"

#include <boost/asio/io_context.hpp>

namespace QMCollabIOContext {

boost::asio::io_context& Get() {
    static boost::asio::io_context context(1);
    return context;
}

size_t Poll() {
    boost::asio::io_context& context = Get();
    // A context that ran out of work stays stopped, and would run nothing until restarted.
    if (context.stopped()) context.restart();
    return context.poll();
}

bool RunOneFor(std::chrono::milliseconds limit) {
    boost::asio::io_context& context = Get();
    if (context.stopped()) context.restart();
    return context.run_one_for(limit) > 0;
}

}  // namespace QMCollabIOContext
