// GET /api/mobile/reachable: the client's reachability probe. Any 200-range answer
// means the service is up; it does nothing else, so it is also what ./dev bench measures.
import type { Area } from '../core/area.ts';

export const reachable: Area = {
  name: 'reachable',
  routes(app) {
    app.get('/api/mobile/reachable', (_request, reply) => {
      reply.code(204).send();
    });
  },
};
