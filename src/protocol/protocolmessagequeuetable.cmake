# Writes the header of TProtocolMessageQueue and the code of its typed dispatch and send slots into
# the build tree, from the one table protocolmessagequeuetable.txt. Generating a real header (not
# X-macros) lets moc see every signal and slot. Included by this folder's CMakeLists.txt after the
# library target exists; adds the header to the target so that AUTOMOC processes it.

set(queue_table "${CMAKE_CURRENT_LIST_DIR}/protocolmessagequeuetable.txt")
set(queue_template "${CMAKE_CURRENT_LIST_DIR}/protocolmessagequeue.h.in")
set(queue_generated_dir "${CMAKE_CURRENT_BINARY_DIR}/generated")
set(queue_header "${queue_generated_dir}/protocol/protocolmessagequeue.h")
set(queue_dispatch "${queue_generated_dir}/protocol/protocolmessagequeuedispatch.inc")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${queue_table}" "${queue_template}")

set(protobuf_namespace "quelm::protobuf::protocol")
set(QUEUE_SIGNAL_DECLARATIONS "")
set(QUEUE_SEND_SLOT_DECLARATIONS "")
set(queue_send_slot_definitions "")
set(queue_metatype_registrations "")
set(signal_count 0)
set(slot_count 0)

file(STRINGS "${queue_table}" queue_lines)
foreach(line IN LISTS queue_lines)
  if(line MATCHES "^[ \t]*(#.*)?$")
    continue()
  endif()
  if(NOT line MATCHES "^(signal|slot)[ \t]+([A-Za-z0-9_]+)[ \t]+([A-Za-z0-9_]+)[ \t]+([0-9]+)[ \t]*$")
    message(FATAL_ERROR "${queue_table}: cannot read the line \"${line}\"")
  endif()
  set(kind "${CMAKE_MATCH_1}")
  set(member "${CMAKE_MATCH_2}")
  set(class "${CMAKE_MATCH_3}")
  set(number "${CMAKE_MATCH_4}")
  if(DEFINED queue_member_${member})
    message(FATAL_ERROR "${queue_table}: ${member} appears twice")
  endif()
  set(queue_member_${member} TRUE)
  string(APPEND queue_metatype_registrations
    "    qRegisterMetaType<${protobuf_namespace}::${class}>(\"${protobuf_namespace}::${class}\");\n")
  if(kind STREQUAL "signal")
    math(EXPR signal_count "${signal_count} + 1")
    if(DEFINED queue_rank_${number})
      message(FATAL_ERROR "${queue_table}: dispatch rank ${number} is given twice")
    endif()
    string(APPEND QUEUE_SIGNAL_DECLARATIONS
      "    void ${member}(const ${protobuf_namespace}::${class}& Message);\n")
    set(queue_rank_${number}
      "    if (Message.HasExtension(${class}::extension))\n    {\n        emit ${member}(Message.GetExtension(${class}::extension));\n        return;\n    }\n")
  else()
    math(EXPR slot_count "${slot_count} + 1")
    string(APPEND QUEUE_SEND_SLOT_DECLARATIONS
      "    void ${member}(const ${protobuf_namespace}::${class}& Message);\n")
    string(APPEND queue_send_slot_definitions
      "void TProtocolMessageQueue::${member}(const ${class}& Message)\n{\n    static_assert(${class}::kExtensionFieldNumber == ${number}, \"the opcode of ${member} is not the extension number of ${class}\");\n    sendClientMessage(Message, static_cast<EGameclientMessageType>(${number}));\n}\n\n")
  endif()
endforeach()

set(queue_dispatch_body "")
foreach(rank RANGE 1 ${signal_count})
  if(NOT DEFINED queue_rank_${rank})
    message(FATAL_ERROR "${queue_table}: no signal has the dispatch rank ${rank}")
  endif()
  string(APPEND queue_dispatch_body "${queue_rank_${rank}}")
endforeach()

set(QUEUE_SIGNAL_COUNT ${signal_count})
set(QUEUE_SEND_SLOT_COUNT ${slot_count})
configure_file("${queue_template}" "${queue_header}" @ONLY)
file(CONFIGURE OUTPUT "${queue_dispatch}" @ONLY CONTENT
"// Generated from protocolmessagequeuetable.txt by protocolmessagequeuetable.cmake; do not edit.
// Included by protocolmessagequeue.cpp, inside namespace quelm::protocol.

void TProtocolMessageQueue::emitTypedSignal(const GameserverMessage& Message)
{
${queue_dispatch_body}}

${queue_send_slot_definitions}void TProtocolMessageQueue::registerMessageMetaTypes()
{
    qRegisterMetaType<GameclientMessage>(\"${protobuf_namespace}::GameclientMessage\");
    qRegisterMetaType<std::shared_ptr<GameclientMessage>>(\"std::shared_ptr<${protobuf_namespace}::GameclientMessage>\");
    qRegisterMetaType<std::shared_ptr<GameserverMessage>>(\"std::shared_ptr<${protobuf_namespace}::GameserverMessage>\");
${queue_metatype_registrations}}
")

target_sources(quelm_protocol PRIVATE "${queue_header}")
target_include_directories(quelm_protocol PUBLIC "${queue_generated_dir}")
