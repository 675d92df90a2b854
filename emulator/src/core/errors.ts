// The service's error shape: a status outside the 200 range and a JSON object with
// `error`, a sentence the client shows as it stands, and `code`, a lower-case machine code; some
// codes add fields of their own. Every failure of the emulator, bad input included, leaves in
// this shape; only a fault of the emulator itself answers 500.
import type { FastifyError, FastifyInstance, FastifyReply, FastifyRequest } from 'fastify';

export class ServiceError extends Error {
  constructor(
    readonly status: number,
    readonly code: string,
    message: string,
    readonly extra: Readonly<Record<string, unknown>> = {},
  ) {
    super(message);
    this.name = 'ServiceError';
  }

  body(): Record<string, unknown> {
    return { ...this.extra, error: this.message, code: this.code };
  }
}

// For route handlers: `throw fail(404, 'circle_not_found', 'That circle does not exist.')`.
export function fail(
  status: number,
  code: string,
  message: string,
  extra?: Record<string, unknown>,
): ServiceError {
  return new ServiceError(status, code, message, extra);
}

export function sendError(reply: FastifyReply, error: ServiceError): FastifyReply {
  return reply.code(error.status).type('application/json; charset=utf-8').send(error.body());
}

// Turns whatever Fastify or a handler threw into the service's shape.
export function toServiceError(error: unknown): ServiceError {
  if (error instanceof ServiceError) return error;
  const fastifyError = error as Partial<FastifyError> | null;
  if (fastifyError?.validation) return invalidRequest(fastifyError as FastifyError);
  switch (fastifyError?.code) {
    case 'FST_ERR_CTP_INVALID_JSON_BODY':
      return fail(400, 'invalid_json', 'The request body is not valid JSON.');
    case 'FST_ERR_CTP_BODY_TOO_LARGE':
      return fail(413, 'body_too_large', 'The request body is larger than 1 MiB.');
    case 'FST_ERR_CTP_INVALID_MEDIA_TYPE':
    case 'FST_ERR_CTP_INVALID_TYPE':
      return fail(415, 'unsupported_media_type', 'Send the request body as JSON.');
    case 'FST_ERR_BAD_URL':
      return fail(400, 'bad_url', 'The address of the request is not valid.');
    case 'FST_ERR_MAX_PARAM_LENGTH':
      return fail(414, 'url_too_long', 'The address of the request is too long.');
  }
  const status = fastifyError?.statusCode;
  if (typeof status === 'number' && status >= 400 && status < 500) {
    return fail(status, 'bad_request', 'The request could not be understood.');
  }
  return fail(500, 'internal', 'Something went wrong in the emulator.');
}

function invalidRequest(error: FastifyError): ServiceError {
  const first = error.validation?.[0];
  const missing = first?.params?.missingProperty;
  const field =
    typeof missing === 'string'
      ? [first?.instancePath, missing].filter(Boolean).join('/').replace(/^\//, '')
      : (first?.instancePath ?? '').replace(/^\//, '');
  const where = error.validationContext === 'body' ? 'request body' : error.validationContext;
  const message = field
    ? `The field "${field}" is missing or has the wrong type.`
    : `The ${where ?? 'request'} has the wrong form.`;
  return fail(400, 'invalid_request', message, field ? { field } : {});
}

export function notFound(): ServiceError {
  return fail(404, 'not_found', 'There is nothing at this address.');
}

export function installErrorShape(app: FastifyInstance): void {
  app.setErrorHandler((error: unknown, request: FastifyRequest, reply: FastifyReply) => {
    const serviceError = toServiceError(error);
    if (serviceError.status >= 500) {
      console.error(`[emulator] ${request.method} ${request.url} failed:`, error);
    }
    return sendError(reply, serviceError);
  });
  app.setNotFoundHandler((_request, reply) => sendError(reply, notFound()));
}
