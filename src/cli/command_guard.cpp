/*
 * Turns whatever a command throws into a message and an exit code, so that its callers deal with a
 * plain int. A normal return passes through unchanged.
 */
#include "cli/command_guard.h"

#include <exception>
#include <new>

#include "model/error.h"
#include "model/message_catalogue.h"

namespace kellerix::cli {
namespace {

void reportInternalFault(std::ostream& err, const std::string& detail)
{
    err << fillPlaceholders(translate("Runner", "Внутренняя ошибка программы (%1): это ошибка самой программы, а не "
                                                "входных данных. Сообщите о ней разработчикам, приложив команду и "
                                                "файлы, на которых она возникла."),
                            {detail})
        << '\n';
}

}  // namespace

// The order of the handlers matters: std::bad_alloc derives from std::exception, so it has to be
// caught first, or running out of memory would be reported as an internal fault with code 3
// instead of 1.
int runGuarded(std::ostream& err, const std::function<int()>& command)
{
    try {
        return command();
    } catch (const Error& e) {
        err << e.what() << '\n';
        return ExitInputRefused;
    } catch (const std::bad_alloc&) {
        err << translate("Runner", "Не хватило памяти для расчета (поля температур и таблицы результатов сетки): "
                                   "уменьшите расчетную область или увеличьте шаг сетки.")
            << '\n';
        return ExitInputRefused;
    } catch (const std::exception& e) {
        reportInternalFault(err, e.what());
        return ExitInternalFault;
    } catch (...) {
        reportInternalFault(err, translate("Runner", "исключение неизвестного типа"));
        return ExitInternalFault;
    }
}

}  // namespace kellerix::cli
