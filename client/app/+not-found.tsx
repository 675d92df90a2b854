import { NotFoundScreen } from '../foundation/navigation/NotFoundScreen';

export default NotFoundScreen;
