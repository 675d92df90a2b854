// Route options for a JSON body: an object with these fields, the listed ones required. Fastify
// refuses anything else with a 400 before the handler runs.
export function jsonBody(properties: Record<string, object>, required: readonly string[]) {
  return { schema: { body: { type: 'object', required, properties } } };
}
