// A refused frame: the socket answers an `error` frame with this code and stays open.
export class FrameError extends Error {
  constructor(
    readonly code: string,
    message: string,
  ) {
    super(message);
  }
}
