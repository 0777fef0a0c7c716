// The dispatcher every received datagram passes through: one stream from the pool for the
// length of one dispatch, the opcode read, the handler called, the stream given back.
#include "net/net_error.h"
#include "net/netimp.h"
#include "net/opcodes.h"

namespace net {
namespace {

// A guaranteed packet inside a sequenced one is the deepest a correct peer nests (three
// levels); more is a crafted packet that would hold a stream per level.
constexpr int kMaxNesting = 3;

}  // namespace

// Wrapped packets come back in here while the outer call still runs, so each nesting level holds a
// pool stream of its own until its handler returns. Handlers borrow the stream by reference and
// must neither keep it nor give it back; a reply needs a second one, as mHandlePingRequest pops
// for its answer.
void tNetImp::mHandlePacket(const tNetAddress& sender, const uint8_t* bytes, int length,
                            int depth) {
  // An empty datagram has no opcode byte to read, and a longer one would not fit the stream.
  if (length <= 0 || length > kNetStreamCapacity) {
    log_.Log("mHandlePacket: dropped a datagram of %d bytes\n", length);
    return;
  }
  // Depth starts at 1, so 1 to 3 pass and 4 is dropped, before it can take a stream.
  if (depth > kMaxNesting) {
    log_.Log("mHandlePacket: nesting too deep\n");
    return;
  }
  // With no pool or no free stream the packet is dropped unlogged, and no handler runs to answer
  // it.
  tNetStream* stream = pool_ ? pool_->mPop() : nullptr;
  if (stream == nullptr) {
    return;
  }
  try {
    uint8_t opcode = 0;
    stream->mSetData(bytes, length);
    // This moves the read position past the opcode, so handlers start at the packet's first field.
    stream->mRead8(opcode);
    switch (opcode) {
      case kOpServerEntry:
        mHandleEnumerateServerPacket(*stream);
        break;
      case kOpChannelRequest:
        mHandleConnectSequenceRequest(*stream, sender);
        break;
      case kOpChannelAnswer:
        mHandleConnectSequenceResponse(*stream);
        break;
      case kOpData:
        // The data kind is spelled out per case because the opcodes have a gap: 20 gives kind 0,
        // but 25, 26 and 27 give 1, 2 and 3.
        mHandleData(0, *stream, sender);
        break;
      case kOpGuaranteed:
        mHandleGuaranteedData(*stream, sender, depth);
        break;
      case kOpGuaranteedAck:
        mHandleGuaranteedDataAck(*stream);
        break;
      case kOpSequenced:
        mHandleSequencedData(*stream, sender, depth);
        break;
      case kOpSequencedAck:
        mHandleSequencedDataAck(*stream);
        break;
      case kOpLobbyText:
        mHandleData(1, *stream, sender);
        break;
      case kOpText:
        mHandleData(2, *stream, sender);
        break;
      case kOpServerCommand:
        mHandleData(3, *stream, sender);
        break;
      case kOpPingRequest:
        mHandlePingRequest(*stream, sender);
        break;
      case kOpPingAnswer:
        mHandlePingResponse(*stream);
        break;
      case kOpEnumerateSessions:
        mHandleEnumerateSessionsRequestPacket(*stream, sender);
        break;
      case kOpSessionDescription:
        mHandleEnumerateSessionsResponsePacket(*stream, sender);
        break;
      case kOpCreateSession:
        mHandleCreateSessionRequestPacket(*stream, sender);
        break;
      case kOpJoinSession:
        mHandleJoinSessionRequestPacket(*stream, sender);
        break;
      case kOpJoinAnswer:
        mHandleJoinSessionResponsePacket(*stream);
        break;
      case kOpLeaveSession:
        mHandleLeaveSessionRequestPacket(*stream, sender);
        break;
      case kOpLeaveAnswer:
        mHandleLeaveSessionResponsePacket(*stream);
        break;
      case kOpMigrateRequest:
        mHandleMigrateRequest(*stream, sender);
        break;
      case kOpMigrateResponse:
        mHandleMigrateResponse(*stream, sender);
        break;
      case kOpEnumeratePlayers:
        mHandleEnumeratePlayersRequest(*stream, sender);
        break;
      case kOpPlayerEntry:
        mHandleEnumeratePlayersResponse(*stream, sender);
        break;
      default:
        log_.Log("mHandlePacket: Unhandled packet opcode\n");
        break;
    }
  } catch (...) {
    // Without this, each throwing handler would cost the pool one stream for good.
    pool_->mPush(stream);
    throw;
  }
  // Unknown opcodes end here too. The member is read afresh, so no handler may replace or destroy
  // the pool.
  pool_->mPush(stream);
}

}  // namespace net
