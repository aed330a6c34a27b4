/*
 * Forwards fatal records to LogManager under one fixed module, so callers choose only the text,
 * the exception and the level.
 */
#pragma once
// Fatal records of the remote configuration: module "Brindex".
#include <exception>
#include <string_view>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

// Inside a catch block, pass std::current_exception() to keep the cause; without a level the
// record is P1.
inline void BrindexFatal(std::string_view message, const std::exception_ptr& exception = nullptr,
                         std::string_view level = Basic::Log::Interface::FatalLevel::P1) {
    Basic::Log::LogManager::LogFatal(message, exception, Basic::Log::Interface::LogModules::Brindex, level);
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
