# Amends the dsp.ttl that JUCE's LV2 helper writes into the bundle, run after it:
#
#   cmake -DTTL_FILE=<bundle>/dsp.ttl -DMIDI_OUTPUT_BYTES=<n> -P ZuviLv2Turtle.cmake
#
# - The MIDI output port asks the host for MIDI_OUTPUT_BYTES instead of JUCE's 8192, which holds
#   only 340 three-byte events per block: each takes 24 bytes, after the sequence's 16-byte
#   header, in what the host hands over (the buffer less its own 8-byte atom header). JUCE's
#   wrapper drops whatever does not fit, without a word.
# - A maintainer without a web site or mail address gets neither, instead of the empty IRI <>,
#   which readers resolve to the address of dsp.ttl itself.
#
# Every edit must apply exactly once: a different JUCE fails the build here instead of
# shipping the unamended description.

if(NOT TTL_FILE OR NOT MIDI_OUTPUT_BYTES)
    message(FATAL_ERROR "usage: cmake -DTTL_FILE=<dsp.ttl> -DMIDI_OUTPUT_BYTES=<n> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

file(READ "${TTL_FILE}" ttl)

# replace_once(<text to find> <replacement>)
function(replace_once find replacement)
    string(FIND "${ttl}" "${find}" first)
    string(FIND "${ttl}" "${find}" last REVERSE)

    if(first EQUAL -1 OR NOT first EQUAL last)
        message(FATAL_ERROR "${TTL_FILE}: expected exactly one of\n${find}")
    endif()

    string(REPLACE "${find}" "${replacement}" ttl "${ttl}")
    set(ttl "${ttl}" PARENT_SCOPE)
endfunction()

set(atom_port_head "atom:AtomPort ;\n\t\trsz:minimumSize 8192 ;\n\t\tatom:bufferType atom:Sequence ;\n\t\tatom:supports\n")

string(REPLACE "8192" "${MIDI_OUTPUT_BYTES}" output_port_head "${atom_port_head}")
replace_once("a lv2:OutputPort , ${atom_port_head}\t\t\tmidi:MidiEvent ,\n"
             "a lv2:OutputPort , ${output_port_head}\t\t\tmidi:MidiEvent ,\n")

replace_once("\t\tfoaf:homepage <> ;\n" "")
replace_once("\t\tfoaf:mbox <> ;\n" "")

file(WRITE "${TTL_FILE}" "${ttl}")
